#include "cli/cli_output.h"

#include <sys/stat.h>

#include "cli/cli_screen_input.h"
#include "core/formats/screen_containers.h"

namespace qm::cli {

bool SameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool RefusesOwnInput(const std::string& input, const std::string& output, bool inPlace,
                     std::ostream& err) {
    if (inPlace || !SameFile(input, output)) return false;
    err << "quillmark-cli: " << output << ": The same file as the input " << input
        << "; give --in-place to write over it\n";
    return true;
}

bool Refused(const OutputPlan& plan, std::ostream& err) {
    if (plan.Ok()) return false;
    err << "quillmark-cli: " << plan.Refusal << '\n';
    return true;
}

int WriteScreenOutput(const char* command, const std::string& path, const ScreenImage& screen,
                      std::ostream& out, std::ostream& err) {
    const OutputPlan plan = PlanOutput(path, OutputContent::Screen, command);
    if (Refused(plan, err)) return 1;
    const IoStatus written = plan.Route == WriteRoute::Container
                                 ? WriteScreenToContainer(path, screen)
                                 : WriteFileAtomic(path, &screen, sizeof screen);
    return WrittenOutput(path, written, out, err);
}

}  // namespace qm::cli
