#pragma once

#include <QString>

class CDaoDatabase;

// Whether an open database takes writes where it lies: a file opened read-only (write-protected,
// or on a read-only medium or share) does not, nor one whose folder cannot hold the journal a
// write needs. Tried with a write that is undone at once: nothing of the file changes.
namespace WriteCheck {

enum class Refusal { None, ReadOnlyFile, ReadOnlyFolder, Other };

struct Result
{
    Refusal refusal = Refusal::None;
    // The engine's text for Other.
    QString detail;
};

// Refusal::None also when the file is locked by another program just now: that is no refusal.
Result Probe(CDaoDatabase &db);

} // namespace WriteCheck
