#pragma once

class CArchive;

// A body of one of the project's archive files that lives in a library above the document
// (the report collection and its ".rpt" file). The document owns the part, calls its
// serialization on the file it opened and empties it when the project closes. A body that
// finds a file of an obsolete layout throws CArchiveException with the bad-schema cause.
class CProjectArchivePart
{
public:
    virtual ~CProjectArchivePart() = default;

    virtual void Serialize(CArchive &ar) = 0;
    // Forget everything of the project (on close).
    virtual void RemoveAll() = 0;
};
