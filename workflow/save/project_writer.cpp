#include "workflow/save/project_writer.h"

#include <functional>
#include <span>

#include "platform/path.h"
#include "workflow/folders/project_folder.h"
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

// Writes the project's folders and files below `base`, and puts the files in place together: in a staged folder, which
// no one sees until it is complete, each in its place at once. A failure is shown with the file's name below `folder`,
// where the project is to stand, and with `outcome`.
bool WriteFiles(const Context& context, std::string_view base, std::string_view folder,
                std::span<const ProjectFile> project_files, TextId outcome, platform::FileBatch::Placing placing) {
    const platform::FileSystem& files = context.files;
    const auto shown = [&](std::string_view path) { return JoinPath(folder, path.substr(JoinPath(base, "").size())); };
    // A link where a folder of the project belongs is replaced, never written through.
    if (const auto failed = CreateProjectFolders(files, base)) {
        const Texts& texts = context.texts;
        const std::string failed_folder = *failed == base ? std::string(folder) : shown(*failed);
        context.user.ShowMessage(
            {texts.Format(TextId::FolderFailed, texts[TextId::CreateFolderFailed], failed_folder, texts[outcome])});
        return false;
    }
    platform::FileBatch batch(files, placing);
    for (const ProjectFile& file : project_files) {
        platform::FileContent sample;
        if (!file.sample.empty()) {
            const std::string path = JoinPath(files.ProgramFolder(), file.sample);
            sample = files.ReadFile(path);
            if (sample.error != FileError::None) {
                context.ShowFileFailure(context.InstalledFileErrorText(sample.error), path, outcome);
                return false;
            }
        }
        const std::string path = JoinPath(base, file.name);
        if (!context.Succeeded(batch.Add(path, file.make(sample.bytes)), shown(path), outcome)) return false;
    }
    const FileError committed = batch.Commit();
    return context.Succeeded(committed, shown(batch.LastPath()), outcome);
}

// An earlier project stays as it was until the new one, written beside it, is complete and takes its place. Where
// what is left of it is not where it was, the user is told where it is.
bool ReplaceProject(const Context& context, std::string_view folder, std::span<const ProjectFile> project_files) {
    constexpr TextId kOutcome = TextId::ProjectKept;
    const Texts& texts = context.texts;
    platform::StagedFolder staged(context.files, folder);
    if (!context.Succeeded(staged.Error(), folder, kOutcome) ||
        !WriteFiles(context, staged.Path(), folder, project_files, kOutcome, platform::FileBatch::Placing::InPlace)) {
        return false;
    }
    const FileError committed = staged.Commit();
    const std::string& old_copy = staged.OldCopy();
    if (committed != FileError::None) {
        const std::string outcome =
            old_copy.empty() ? texts[kOutcome] : texts.Format(TextId::ProjectLeftAside, old_copy);
        return context.Succeeded(committed, folder, outcome);
    }
    if (!old_copy.empty()) {
        context.user.ShowMessage({texts.Format(TextId::OldProjectLeft, old_copy), {}, MessageIcon::Information});
    }
    return true;
}

}  // namespace

bool WriteProjectFolder(const Context& context, const SaveTarget& target, const ConvertedProgram& program,
                        std::string_view program_name) {
    const CGlobalData& global = context.global;
    const TargetModelInfo& cpu = global.TargetCpu();
    const CTarnProj& tables = program.tables;
    const std::string samples = SampleFolder(global);
    const auto now = platform::CurrentLocalTime();
    // Project.inf makes a folder a project, so it is put in place last.
    // clang-format off
    const ProjectFile project_files[] = {
        {"Tarn.zbk", "SampleTarn.zbk",
         [&](auto sample) { return WriteProjectFile(sample, cpu, global.ProjectTitle); }},
        {"Tarn.zbt", JoinPath(samples, "Tarn.zbt"),
         [&](auto sample) { return WriteSystemFile(sample, cpu, target, now); }},
        {"ProjectDB.mdb", "SampleProjectDB.mdb",
         [&](auto sample) { return std::string(sample); }},
        {R"(Resource\param.zhm)", JoinPath(global.IsCsCj() ? samples + "CJCS" : samples, "param.zhm"),
         [&](auto sample) { return WriteParamFile(sample, global, program.io); }},
        {R"(Resource\Others\COMMENT.zhn)", "",
         [&](auto) { return WriteCommentFile(cpu, tables.Comments(CommentSet::Global)); }},
        {R"(Resource\Others\MAIN.zhn)", "",
         [&](auto) { return WriteCommentFile(cpu, tables.Comments(CommentSet::Local)); }},
        {R"(Resource\POU\Body\Main.zhk)", "",
         [&](auto) { return WriteProgramFile(cpu, program_name, program.code.Bytes()); }},
        {R"(Resource\Others\MAIN.zhy)", "",
         [&](auto) { return WriteDeviceValueFile(cpu, tables.Values()); }},
        {"Project.inf", "",
         [&](auto) { return WriteProjectInf(cpu, global.ProjectTitle); }},
    };
    // clang-format on
    const std::string folder = JoinPath(target.folder, target.name);
    if (IsProjectFolder(context.files, folder)) return ReplaceProject(context, folder, project_files);
    return WriteFiles(context, folder, folder, project_files, TextId::ProjectNotSaved,
                      platform::FileBatch::Placing::Beside);
}

}  // namespace zelvor
