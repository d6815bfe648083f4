#pragma once

// Template styles that a widget keeps as a property, for the control classes.
inline constexpr const char* kSortedProperty = "sonvellaSorted";
