-- Template of a project's configuration database ("Config.MDB" of the Bin folder): the
-- variable dictionary and the questions of the school performance report. Declared types
-- record the Jet storage kind of each field (platform/dao/JetTypes.h); every text column
-- compares without regard to case, as Jet does. Index names are "<table>_<index>", since
-- SQLite's index names are shared by the whole file. The tables start empty: a new project
-- builds its dictionary from the defaults and writes it here on its first save.

-- One description per perennial and annual column, found by its column number.
CREATE TABLE [ColumnDescription] (
    [ColID]         SHORT NOT NULL,
    [OriginalName]  TEXT(255) COLLATE NOCASE,
    [ColName]       TEXT(255) COLLATE NOCASE,
    [ColType]       LONG,
    [LowerBound]    LONG,
    [UpperBound]    LONG,
    [DecimalPlaces] LONG,
    [SubTypeID]     LONG,
    [ColAnnual]     YESNO,
    [ColUsed]       YESNO,
    [DateArrayInfo] TEXT(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX [ColumnDescription_ColID] ON [ColumnDescription] ([ColID]);

-- Numeric and category subtypes; Min and Max belong to the numeric ones.
CREATE TABLE [SubType] (
    [ID]      LONG NOT NULL,
    [Name]    TEXT(255) COLLATE NOCASE,
    [ColType] LONG,
    [Min]     LONG,
    [Max]     LONG
);
CREATE UNIQUE INDEX [SubType_ID] ON [SubType] ([ID]);

-- The categories of a Category column (keyed by [ColID]) or of a category subtype (keyed by
-- [SubTypeID]); the other key stays NULL, so a list never matches the other kind of owner.
CREATE TABLE [CategoryValue] (
    [ColID]       LONG,
    [SubTypeID]   LONG,
    [Name]        TEXT(255) COLLATE NOCASE,
    [StringValue] TEXT(255) COLLATE NOCASE,
    [DBValue]     LONG,
    [CatOrder]    SHORT
);
CREATE INDEX [CategoryValue_SubTypeID] ON [CategoryValue] ([SubTypeID]);
CREATE INDEX [CategoryValue_ColID] ON [CategoryValue] ([ColID]);

-- Reworded questions of the school performance report; a missing row or an empty text
-- stands for the question's default wording.
CREATE TABLE [WUZQuestions] (
    [QuestionID]   SHORT NOT NULL,
    [QuestionText] TEXT(255) COLLATE NOCASE
);
CREATE UNIQUE INDEX [WUZQuestions_ID] ON [WUZQuestions] ([QuestionID]);

-- The project column that stands for each variable code of a question;
-- [ID] = question * 1000 + [OriginalVariable].
CREATE TABLE [WUZVariables] (
    [ID]               LONG NOT NULL,
    [WUZ Question]     SHORT,
    [OriginalVariable] SHORT,
    [NewVariable]      SHORT,
    [Sort]             LONG
);
CREATE UNIQUE INDEX [WUZVariables_ID] ON [WUZVariables] ([ID]);

-- Schema version of this database and the version under which the dictionary was last
-- written here; 0 says that it has not been written yet.
CREATE TABLE [_VERSION] (
    [_DB_VERSION] SHORT,
    [_DB_SAVE]    SHORT
);
INSERT INTO [_VERSION] ([_DB_VERSION], [_DB_SAVE]) VALUES (8, 0);
