// The least that makes a folder a project in the eyes of the save dialogs.
#pragma once

#include <string>

#include "tests/support/temp_drive.h"

namespace zelvor::test {

inline std::string ProjectHeader() { return std::string("\x40\x00\x22\x01", 4) + std::string(32, '\0') + "\x04\x02"; }

// A project for the JB3(R), saved five seconds into the last minute of 2016. `title` is in code page 932.
inline void WriteStoredProject(const TempFolder& drive, const std::string& folder, const std::string& title = "Line") {
    drive.Write(folder + "/Project.inf", ProjectHeader());
    drive.Write(folder + "/Tarn.zbk",
                "[App]\r\nProject:\r\n ProjectComment \"" + title + "\"\r\n CpuType \"JB3(R)\"\r\n");
    drive.Write(folder + "/Tarn.zbt",
                "[App]\r\nSaveTime:\r\n Year TYPE_DWORD10 2016\r\n Month TYPE_DWORD10 12\r\n Day TYPE_DWORD10 31\r\n"
                " Hour TYPE_DWORD10 23\r\n Minute TYPE_DWORD10 59\r\n Second TYPE_DWORD10 5\r\n");
}

}  // namespace zelvor::test
