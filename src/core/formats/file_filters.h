#pragma once
#include <string>

#include "core/screen/edit_mode.h"

namespace qm {

// What the file dialogs offer, made from the format table: "description|patterns|description|
// patterns", the patterns separated by ';'.

// The mode's own files alone: the halves of the two-screen panel read and write them.
const std::string& LoadFilterOf(EditMode mode);
const std::string& SaveFilterOf(EditMode mode);

// What Load screen and Save screen offer: the mode's own files and whatever else can carry its
// picture. A mode that reads tapes and snapshots first offers everything it reads at once.
const std::string& DocumentLoadFilterOf(EditMode mode);
const std::string& DocumentSaveFilterOf(EditMode mode);

}  // namespace qm
