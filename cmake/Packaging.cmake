# The documents installed beside the programs, and the Debian package made by CPack from the
# same install (scripts/package builds it).
set(WW_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/wordwarden")
install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/LICENSE"
  DESTINATION "${WW_DOC_DIR}")

set(WW_PACKAGE_MAINTAINER "Wordwarden authors <wordwarden@localhost>" CACHE STRING
  "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordwarden)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "the Wordwarden authors")
set(CPACK_PACKAGE_CONTACT "${WW_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive spelling checker for text terminals")
set(CPACK_PACKAGE_DESCRIPTION
  "Wordwarden checks the spelling of plain-text documents on a full-screen 80x25 text\n"
  "display: pick a document in a file picker, step through the unknown words in their\n"
  "context, correct them and save. It merges the document's sorted words with a sorted\n"
  "dictionary file in one pass and never loads the dictionary. wordwarden-list checks\n"
  "files of any size from scripts and editors (also through the ispell pipe protocol),\n"
  "and wordwarden-dict makes dictionaries from word lists.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WW_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wbritish, wcanadian, bash-completion")
include(CPack)
