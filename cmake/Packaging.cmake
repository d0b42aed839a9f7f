# The documents installed beside the programs, and the Debian package made by CPack from the
# same install (scripts/package builds it).
set(WW_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/wordwarden")

set(WW_MAINTAINER "Wordwarden developers <wordwarden@users.noreply.github.com>" CACHE STRING
  "The Maintainer of the Debian package, and the signer of its changelog: NAME <ADDRESS>")

# The licence as Debian's machine-readable copyright file: LICENSE's notice and terms, the
# terms indented one blank and their empty lines written as " .".
file(READ "${PROJECT_SOURCE_DIR}/LICENSE" license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" notice "${license}")
set(WW_COPYRIGHT "${CMAKE_MATCH_1}")
string(FIND "${license}" "${notice}" notice_at)
string(LENGTH "${notice}" notice_length)
math(EXPR terms_at "${notice_at} + ${notice_length}")
string(SUBSTRING "${license}" ${terms_at} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " WW_LICENSE_TERMS " ${terms}")
configure_file(cmake/copyright.in copyright @ONLY)

# The changelog Debian wants of every package, compressed as Debian keeps it; dated by
# SOURCE_DATE_EPOCH when set, for a reproducible package.
string(TIMESTAMP WW_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(cmake/changelog.in changelog @ONLY)
find_program(WW_GZIP gzip REQUIRED)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/changelog.gz"
  COMMAND "${WW_GZIP}" -9nc "${CMAKE_BINARY_DIR}/changelog" > "${CMAKE_BINARY_DIR}/changelog.gz"
  DEPENDS "${CMAKE_BINARY_DIR}/changelog"
  COMMENT "Compressing the changelog")
add_custom_target(compressed_changelog ALL DEPENDS "${CMAKE_BINARY_DIR}/changelog.gz")

install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${CMAKE_BINARY_DIR}/copyright"
  "${CMAKE_BINARY_DIR}/changelog.gz" DESTINATION "${WW_DOC_DIR}")

# A stripped install (CPack's) drops the compiler's .comment notes as well, as Debian's own
# packaging does; they come with the C run-time's start files, so no compiler flag can.
if(CMAKE_OBJCOPY)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      foreach(program wordwarden wordwarden-list wordwarden-dict)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
      endforeach()
    endif()")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordwarden)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "the Wordwarden authors")
set(CPACK_PACKAGE_CONTACT "${WW_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive spelling checker for text terminals")
# Lines of less than 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
  "Wordwarden checks the spelling of plain-text documents on a full-screen\n"
  "80x25 text display: pick a document in a file picker, step through the\n"
  "unknown words in their context, correct them and save. It merges the\n"
  "document's sorted words with a sorted dictionary file in one pass and never\n"
  "loads the dictionary. wordwarden-list checks files of any size from scripts\n"
  "and editors (also through the ispell pipe protocol), and wordwarden-dict\n"
  "makes dictionaries from word lists.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${WW_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "wbritish, wcanadian, bash-completion")
include(CPack)
