#pragma once

#include <QString>

class QWidget;

// The guide's page of a window of the program: that of its class, or of the nearest class it
// derives from that has one ("JOVguide_table.htm" for the Table's settings, the page about
// making reports for the settings of any other kind), else that of the window that opened it;
// empty when none has one.
QString HelpPageOf(const QWidget &window);
