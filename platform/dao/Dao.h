#pragma once

// Constants of the data-access object model, numbered as the model numbers them.

// Recordset kinds.
inline constexpr int dbOpenTable = 1;
inline constexpr int dbOpenDynaset = 2;
inline constexpr int dbOpenSnapshot = 4;
inline constexpr int AFX_DAO_USE_DEFAULT_TYPE = -1;

// Open and execute options.
inline constexpr int dbDenyWrite = 1;
inline constexpr int dbDenyRead = 2;
inline constexpr int dbReadOnly = 4;
inline constexpr int dbAppendOnly = 8;
inline constexpr int dbInconsistent = 16;
inline constexpr int dbConsistent = 32;
inline constexpr int dbSQLPassThrough = 64;
inline constexpr int dbFailOnError = 128;
inline constexpr int dbForwardOnly = 256;
inline constexpr int dbSeeChanges = 512;

// Field types.
inline constexpr short dbBoolean = 1;
inline constexpr short dbByte = 2;
inline constexpr short dbInteger = 3;
inline constexpr short dbLong = 4;
inline constexpr short dbCurrency = 5;
inline constexpr short dbSingle = 6;
inline constexpr short dbDouble = 7;
inline constexpr short dbDate = 8;
inline constexpr short dbBinary = 9;
inline constexpr short dbText = 10;
inline constexpr short dbLongBinary = 11;
inline constexpr short dbMemo = 12;
inline constexpr short dbGUID = 15;

// Field attributes.
inline constexpr long dbFixedField = 1;
inline constexpr long dbVariableField = 2;
inline constexpr long dbAutoIncrField = 16;
inline constexpr long dbUpdatableField = 32;

// Table-definition attributes.
inline constexpr long dbSystemObject = static_cast<long>(0x80000002L);

// Edit modes.
inline constexpr short dbEditNone = 0;
inline constexpr short dbEditInProgress = 1;
inline constexpr short dbEditAdd = 2;

// Error codes of the database engine that callers test for.
namespace DaoError {
inline constexpr long NoCurrentRecord = 3021;
inline constexpr long DuplicateKey = 3022;
inline constexpr long NotValidPassword = 3031;
inline constexpr long CannotOpenFile = 3024; // "Could not find file '...'."
inline constexpr long ObjectNotFound = 3078; // cannot find the input table or query
inline constexpr long SyntaxError = 3075; // syntax error in query expression
inline constexpr long ItemNotFound = 3265; // "Item not found in this collection."
inline constexpr long NotUpdatable = 3027; // "Cannot update.  Database or object is read-only."
inline constexpr long UpdateWithoutEdit = 3020; // "Update or CancelUpdate without AddNew or Edit."
inline constexpr long NullNotAllowed = 3314; // a required field holds no value
inline constexpr long OperationNotSupported = 3251;
inline constexpr long NoIndex = 3015; // "'...' isn't an index in this table."
inline constexpr long InvalidOperation = 3219;
inline constexpr long DatabaseLocked = 3260;
inline constexpr long Generic = 3000;
} // namespace DaoError
