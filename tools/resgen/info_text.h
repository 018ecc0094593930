#pragma once
// The text of the information box ("STR1"), as it is stored in the program's resources.

#include <string>

namespace resgen {

// Code page 1251 bytes of the 27 lines with their line ends, then one zero byte: 1551 bytes.
std::string infoTextCp1251();

}  // namespace resgen
