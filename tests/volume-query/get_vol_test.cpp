#include "lib/volume-query/get_vol.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kNoRoot = 1;
constexpr int kRamDisk = 6;

class VolumeQuery : public testing::Test {
protected:
    void SetUp() override {
        setenv("ZELVOR_DRIVES", "R=/dev/shm;P=/proc;E=/no/disk", 1);
        void* library = dlopen("libVOLPRIM.so", RTLD_NOW);
        ASSERT_NE(library, nullptr) << dlerror();
        get_vol_ = reinterpret_cast<decltype(&GetVol)>(dlsym(library, "GetVol"));
        ASSERT_NE(get_vol_, nullptr);
    }

    // None of the volumes above has a label.
    void ExpectDrive(std::string buffer, int type) const {
        SCOPED_TRACE(buffer);
        buffer.resize(1000);
        EXPECT_EQ(get_vol_(buffer.data()), type);
        EXPECT_STREQ(buffer.c_str(), "");
    }

private:
    decltype(&GetVol) get_vol_ = nullptr;
};

TEST_F(VolumeQuery, TheFirstThreeCharactersNameTheDrive) {
    ExpectDrive(R"(R:\)", kRamDisk);
    ExpectDrive(R"(r:\no\such\folder)", kRamDisk);
    ExpectDrive(R"(P:\)", 0);
    for (const char* no_root : {R"(C:\)", R"(E:\)", "R:x", "R:", R"(\\\)", ""}) ExpectDrive(no_root, kNoRoot);
}

TEST_F(VolumeQuery, ThreadsDoNotDisturbEachOther) {
    std::vector<std::jthread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([this, mapped = i % 2 == 0] {
            for (int call = 0; call < 50; ++call)
                ExpectDrive(mapped ? R"(R:\)" : R"(C:\)", mapped ? kRamDisk : kNoRoot);
        });
    }
}

}  // namespace
