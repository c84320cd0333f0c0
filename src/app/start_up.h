#pragma once

namespace qm {
class Editor;
}

namespace qm::app {

class MainWindow;

// The folders of the editor's own files: the user's configuration folder for palette.dat and
// data folder for the autosave files, or the one folder QUILLMARK_HOME names. Without HOME they
// lie under the home folder the user database gives; without either, the editor is told why.
// The editor makes them when it first writes there; a palette.dat in the current folder, where
// the program once kept it, is read while the configuration folder has none.
void PlaceOwnFiles(qm::Editor& editor);

// A file named on the command line, by the argument's own bytes, whatever their encoding.
void OpenNamedFile(MainWindow& window, qm::Editor& editor, const char* name);

// Asks whether to recover what sessions that did not end normally left, when they left anything.
void OfferLastSession(MainWindow& window, qm::Editor& editor);

}  // namespace qm::app
