#pragma once

#include "platform/gdi/Geometry.h"

#include <QString>

struct CRuntimeClass;

// The kinds of control the designer can create, in the order of the "New Object" dialog.
inline constexpr int kNewObjectTypeCount = 17;

// The caption of the type's button ("YN", "Odometer", ...); empty outside 0..16.
QString GetNewObjectCaption(int index);
// The class of the type; null outside 0..16.
const CRuntimeClass *GetNewObjectClass(int index);

// A child's place as the children list shows it: "(left, top)  (width X height)".
QString FormatChildPosition(const CRect &rect);
