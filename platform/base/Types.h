#pragma once

// The boolean of the class-library interfaces the program keeps: an int, TRUE and FALSE.
using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
