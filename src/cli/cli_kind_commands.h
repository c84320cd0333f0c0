#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace qm::cli {

// info, render and thumbnail of a picture of one of the screen kinds (see WantsKindRoute): the
// kind and its size (and a 12288-byte file's layout, guessed or given by --layout); the picture as
// seen, or with --border in its 384 x 304 frame; its thumbnail.
int RunKindInfo(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunKindRender(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunKindThumbnail(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qm::cli
