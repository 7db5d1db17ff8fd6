#pragma once

// The stored day number of 1 January 1970, the first date a Date column holds: the record
// sheet and the importer take no earlier date, and an earlier stored value (the day 0 of a
// cleared date among them) is no date.
inline constexpr int kFirstDateDay = 25569;
