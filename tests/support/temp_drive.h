// A temporary folder, and the same as drive C:. Free of any test framework.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace zelvor::test {

// Made empty, removed with all it holds. Names are the host's: UTF-8, with slashes.
class TempFolder {
public:
    TempFolder() {
        std::string name = std::filesystem::canonical(std::filesystem::temp_directory_path()) / "zelvor-XXXXXX";
        if (!mkdtemp(name.data())) std::abort();
        path_ = name;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Creates the folders on the way.
    void Write(std::string_view name, std::string_view bytes) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

    // Empty when there is no such file.
    [[nodiscard]] std::string Read(std::string_view name) const {
        std::ostringstream bytes;
        bytes << std::ifstream(path_ / name, std::ios::binary).rdbuf();
        return bytes.str();
    }

    // Everything below it that is no folder, sorted: {"a.txt", "sub/b.txt"}.
    [[nodiscard]] std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
            if (!is_directory(entry.symlink_status())) names.push_back(entry.path().lexically_relative(path_));
        }
        std::ranges::sort(names);
        return names;
    }

private:
    std::filesystem::path path_;
};

// A file system whose only drive, C:, is a temporary folder.
class TempDrive : public TempFolder {
public:
    explicit TempDrive(const std::filesystem::path& program_folder = platform::HostProgramFile().parent_path())
        : file_system(platform::DriveMap::Parse("C=" + Path().string()), program_folder) {}

    platform::FileSystem file_system;
};

// While one lives, the disk is full for any file that would grow beyond `max_bytes`.
class FullDisk {
public:
    explicit FullDisk(rlim_t max_bytes) : earlier_handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &earlier_limit_);
        const rlimit limit{max_bytes, earlier_limit_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &earlier_limit_);
        std::signal(SIGXFSZ, earlier_handler_);
    }

private:
    void (*earlier_handler_)(int);
    rlimit earlier_limit_{};
};

// While one lives, a process that root started runs as an ordinary user, whom permissions stop as they stop the users
// of the program. Any other process runs as it did.
class AsOrdinaryUser {
public:
    AsOrdinaryUser() {
        if (is_root_ && (setresgid(kNobody, kNobody, 0) != 0 || setresuid(kNobody, kNobody, 0) != 0)) std::abort();
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;
    ~AsOrdinaryUser() {
        if (is_root_ && (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0)) std::abort();
    }

    // Gives that user the folder and all it holds, as the user's own files would be. Call it before the user starts.
    static void Own(const std::filesystem::path& folder) {
        if (getuid() != 0) return;
        if (lchown(folder.c_str(), kNobody, kNobody) != 0) std::abort();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) std::abort();
        }
    }

private:
    static constexpr uid_t kNobody = 65534;
    bool is_root_ = getuid() == 0;
};

}  // namespace zelvor::test
