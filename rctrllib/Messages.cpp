/*
 * Holds the texts of the library's log messages in one constant table and looks them up by number.
 * FormatResString fetches a text through LoadResString and fills its printf-style placeholders.
 * Because the enumerators in Messages.h and the ids here are tied by value alone, both have to
 * change together.
 */
#include "rctrllib/Messages.h"

#include <array>

namespace {
struct Message
{
    // The number callers pass; it has to equal the matching IDS_ enumerator.
    unsigned id;
    const char *text;
};

// The order of the placeholders is a contract with the callers. Message 107, for instance, takes
// table, field, count, expected count and control ID, in the order CRChartFloatBar::LoadContents
// passes them.
constexpr std::array kMessages{
    Message{
        101,
        "Could not open table while attempting to load control.\r\n  Table  = '%s'\r\n  ControlID  = '%s'\r\n  InstanceID = '%s'\r\n  - %s"},
    Message{
        102,
        "Could not open table while attempting to load control.\r\n  Table  = '%s'\r\n  ControlID  = '%s'\r\n  - %s"},
    Message{
        103,
        "Could not open table while attempting to save control.\r\n  Table  = '%s'\r\n  ControlID  = '%s'\r\n  - %s"},
    Message{
        104,
        "Record not found while attempting to load object.  Default values used.\r\n  Table  = '%s'\r\n  ID  = '%s'"},
    Message{
        105,
        "Record not found while attempting to load object.  Default values used.\r\n  Table  = '%s'\r\n  ControlID  = '%s'\r\n  InstanceID  = '%s'"},
    Message{106,
            "Bad field value encountered while attempting to load control.\r\n  %s.[%s] = %s\r\n  ControlID  = '%s'"},
    Message{
        107,
        "Wrong number of delimited items found in field while attempting to load control.\r\n  %s.[%s]  Count = %d  Expected = %d\r\n  ControlID  = '%s'"},
    Message{
        108,
        "There was an error loading the %s object while attempting to load control: 0x%.8X\r\n  Table  = '%s'\r\n  ControlID  = '%s'"},
    Message{
        109,
        "There was an error saving the %s object while attempting to save control: 0x%.8X\r\n  Table  = '%s'\r\n  ControlID  = '%s'"},
    Message{110,
            "There was an error loading the contents of a control: 0x%.8X\r\n  Table  = '%s'\r\n  ControlID  = '%s'"},
    Message{111,
            "There was an error saving the contents of a control: 0x%.8X\r\n  Table  = '%s'\r\n  ControlID  = '%s'"},
    Message{112,
            "Could not open table while attempting to load report.\r\n  Table  = '%s'\r\n  ReportID  = '%s'\r\n  - %s"},
    Message{113, "There was an error saving control.\r\n  Table  ='%s'\r\n  ControlID  ='%s'\r\n  - %s"},
    Message{114, "There was an error executing an SQL statement in the database.\r\n  '%s'\r\n  - %s"},
    Message{115,
            "Could not open table while attempting to save report.\r\n  Table  = '%s'\r\n  ReportID  = '%s'\r\n  - %s"},
    Message{116, "There was an error saving report.\r\n  ReportID  = '%s'\r\n  - %s"},
};
} // namespace

QString LoadResString(unsigned n)
{
    // The search goes by id, so the order of the entries does not matter. The cut to 255
    // characters applies to the unfilled text; arguments are put in later and may make the result
    // longer.
    for (const Message &m : kMessages)
        if (m.id == n)
            return QString::fromLatin1(m.text).left(255);
    // An unknown number gives an empty text, which FormatResString passes on as an empty message
    // instead of formatting it.
    return {};
}
