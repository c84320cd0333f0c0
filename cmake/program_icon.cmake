# The program's icon inside the program, for the icon of its windows (app/program_identity.cpp),
# installed or not; the desktop finds the installed copies by the name quillmark.
set(PROGRAM_ICON_FILES)
foreach(size 16 32 48 64 128 256)
  list(APPEND PROGRAM_ICON_FILES data/icons/quillmark-${size}.png)
endforeach()
qt_add_resources(quillmark_app program_icon PREFIX /icons BASE data/icons
                 FILES ${PROGRAM_ICON_FILES})
