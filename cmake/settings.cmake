# What holds for every target of the tree.

option(BUILD_TESTING "Build the tests" ON)
option(ZELVOR_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(ZELVOR_FUZZ "Build the fuzzers in place of the programs; needs clang" OFF)
set(ZELVOR_PROFILE "" CACHE STRING "generate: count what runs into ZELVOR_PROFILE_DIR; use: optimise by those counts")
set(ZELVOR_PROFILE_DIR "" CACHE PATH "Where the counts of the profile build lie")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

include_directories(${PROJECT_SOURCE_DIR})

# Table rows leave out the fields that keep their default, hence the one exception.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers -Werror)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # g++ 12 sees overlapping copies in a plain "text" + std::string (GCC bug 105329).
    add_compile_options(-Wno-restrict)
    # Optimising a program whole, it sees searches and allocations of impossible sizes in strings and Qt's hashes.
    if(CMAKE_INTERPROCEDURAL_OPTIMIZATION)
        add_link_options(-Wno-stringop-overread -Wno-alloc-size-larger-than)
    endif()
endif()

if(ZELVOR_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()

if(ZELVOR_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# The release build is optimised by the counts of a training run of the profile build (see scripts/build). Both
# name their counts by the object's path inside the build folder, so that the two folders find the same files. Code
# that the training does not reach, the window's, is optimised as without counts; and where an incremental build
# meets counts of an older source, the compiler leaves them aside.
if(ZELVOR_PROFILE STREQUAL "generate")
    add_compile_options(-fprofile-generate=${ZELVOR_PROFILE_DIR} -fprofile-update=single
                        -fprofile-prefix-path=${PROJECT_BINARY_DIR})
    add_link_options(-fprofile-generate=${ZELVOR_PROFILE_DIR})
elseif(ZELVOR_PROFILE STREQUAL "use")
    add_compile_options(-fprofile-use=${ZELVOR_PROFILE_DIR} -fprofile-partial-training
                        -fprofile-prefix-path=${PROJECT_BINARY_DIR} -Wno-missing-profile -Wno-coverage-mismatch)
elseif(ZELVOR_PROFILE)
    message(FATAL_ERROR "ZELVOR_PROFILE is generate, use or empty, not ${ZELVOR_PROFILE}")
endif()
