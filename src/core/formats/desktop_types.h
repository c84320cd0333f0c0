#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// What the desktop is told about the files the program opens, from the format table: their MIME
// types and the globs that name them.

// Each type once, in table order.
std::vector<std::string_view> MimeTypesOpened();

// The globs of a type, each kind's of that type: "*.gsc", "*.lce".
std::vector<std::string> GlobsOf(std::string_view mimeType);

// A desktop data file made from its template: "@MIME_TYPES@" becomes the types, each followed by
// ';' (a desktop entry's or thumbnailer's MimeType=), and a line "@GLOBS@" inside a shared-mime-
// info <mime-type type="..."> element becomes that type's <glob> elements, indented as the line
// was. A template with elements of its own must have one for each type, and none for a type the
// table does not have; when they disagree, error says how and nothing is returned.
std::string FillDesktopTemplate(std::string_view text, std::string& error);

}  // namespace qm
