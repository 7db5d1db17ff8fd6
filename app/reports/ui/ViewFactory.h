#pragma once

#include <memory>

class CDocView;
class CJOVDoc;

// The three views of the main frame (1 database, 2 goals, 3 reports), made from the
// libraries that hold them.
std::unique_ptr<CDocView> MakeJOVView(int mode, CJOVDoc *pDocument);
