#include "workflow/save/project_writer.h"

#include <algorithm>
#include <functional>

#include "platform/path.h"
#include "workflow/project/project_files.h"

namespace zelvor {
namespace {

using platform::FileError;
using platform::JoinPath;

struct ProjectFile {
    std::string_view name;  // below the project folder
    std::string sample;     // its template, below the program folder; empty when it needs none
    std::function<std::string(std::string_view sample)> make;
};

std::string SampleFolder(const CGlobalData& global) {
    return global.IsProcessCpu() ? R"(Prj\JB6VR)" : global.IsSmallCpu() ? R"(Prj\JA1)" : R"(Prj\JB3R)";
}

bool Write(const Context& context, const std::string& folder, const ProjectFile& file) {
    const platform::FileSystem& files = context.files;
    platform::FileContent sample;
    if (!file.sample.empty()) sample = files.ReadFile(JoinPath(files.ProgramFolder(), file.sample));
    if (sample.error != FileError::None) {
        context.ShowInstalledFileError(sample.error);
        return false;
    }
    return context.Succeeded(files.WriteFile(JoinPath(folder, file.name), file.make(sample.bytes)));
}

}  // namespace

bool WriteProjectFolder(const Context& context, const SaveTarget& target, const ConvertedProgram& program,
                        std::string_view program_name) {
    const CGlobalData& global = context.global;
    const TargetModelInfo& cpu = global.TargetCpu();
    const CTarnProj& tables = program.tables;
    const std::string samples = SampleFolder(global);
    const auto now = platform::CurrentLocalTime();
    // clang-format off
    const ProjectFile project_files[] = {
        {"Tarn.zbk", "SampleTarn.zbk",
         [&](auto sample) { return WriteProjectFile(sample, cpu, global.ProjectTitle); }},
        {"Tarn.zbt", JoinPath(samples, "Tarn.zbt"),
         [&](auto sample) { return WriteSystemFile(sample, cpu, target, now); }},
        {"Project.inf", "",
         [&](auto) { return WriteProjectInf(cpu, global.ProjectTitle); }},
        {"ProjectDB.mdb", "SampleProjectDB.mdb",
         [&](auto sample) { return std::string(sample); }},
        {R"(Resource\param.zhm)", JoinPath(global.IsCsCj() ? samples + "CJCS" : samples, "param.zhm"),
         [&](auto sample) { return WriteParamFile(sample, global); }},
        {R"(Resource\Others\COMMENT.zhn)", "",
         [&](auto) { return WriteCommentFile(cpu, tables.Comments(CommentSet::Global)); }},
        {R"(Resource\Others\MAIN.zhn)", "",
         [&](auto) { return WriteCommentFile(cpu, tables.Comments(CommentSet::Local)); }},
        {R"(Resource\POU\Body\Main.zhk)", "",
         [&](auto) { return WriteProgramFile(cpu, program_name, program.code.Bytes()); }},
        {R"(Resource\Others\MAIN.zhy)", "",
         [&](auto) { return WriteDeviceValueFile(cpu, tables.Values()); }},
    };
    // clang-format on
    const std::string folder = JoinPath(target.folder, target.name);
    return std::ranges::all_of(project_files, [&](const ProjectFile& file) { return Write(context, folder, file); });
}

}  // namespace zelvor
