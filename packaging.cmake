# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The KUMIRO authors

# The manual pages: every docs/man/NAME.SECTION.scd becomes NAME.SECTION.gz in man/manSECTION.
# gzip -n leaves out the name and time, so the same sources give the same package.
find_program(SCDOC scdoc REQUIRED)
find_program(GZIP gzip REQUIRED)
file(GLOB man_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/*.scd)
set(man_pages)
foreach(source IN LISTS man_sources)
    get_filename_component(page ${source} NAME_WLE)
    string(REGEX MATCH "[^.]+$" section ${page})
    set(page_out ${PROJECT_BINARY_DIR}/man/${page})
    add_custom_command(OUTPUT ${page_out}.gz
        COMMAND sh -c "\"$0\" < \"$1\" > \"$2\"" ${SCDOC} ${source} ${page_out}
        COMMAND ${GZIP} -9nf ${page_out}
        DEPENDS ${source}
        COMMENT "Writing the manual page ${page}"
        VERBATIM)
    install(FILES ${page_out}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
    list(APPEND man_pages ${page_out}.gz)
endforeach()

set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog}
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/data/changelog > ${changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/changelog
    VERBATIM)
add_custom_target(documentation ALL DEPENDS ${man_pages} ${changelog})
install(FILES ${changelog} data/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

install(CODE "set(objcopy \"${CMAKE_OBJCOPY}\")")
install(CODE [[
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB programs "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/*")
        foreach(program IN LISTS programs)
            execute_process(COMMAND "${objcopy}" --remove-section=.comment --remove-section=.note
                "${program}" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()
]])

# A Debian package of the installed program (scripts/package builds it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kumiro)
set(CPACK_PACKAGE_VENDOR "The KUMIRO authors")
set(CPACK_PACKAGE_CONTACT "The KUMIRO authors <kumiro@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "KUMIRO drills English word order. The student sees a Japanese sentence and
the first words of its English translation, and builds the rest by clicking
shuffled word groups. Each answer is checked letter for letter, scored,
sounded and written into a results log.

A learning history keeps every answer, brings mistakes back in review drills
scheduled with FSRS and charts the learner's progress. A built-in editor lets
a teacher write problem files, and kumiro-check tells which problems no
student can answer correctly. Sample problem sets are
included. The user interface is in Japanese.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kumiro.example.org/")
# Stripping drops the debug information and symbols (scripts/package builds with -g, as Debian
# does); the compiler's version notes go as well, as Debian's own packages strip them.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's windowing plugins, its SQLite driver (a plugin, which the learning history needs), the
# Japanese typeface the windows are drawn for, Qt's own Japanese texts and Link Grammar's English
# dictionary (which the import cuts plain English with) are not found by the library scan.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6sql6-sqlite, fonts-ipafont-gothic | fonts-noto-cjk, liblink-grammar5, link-grammar-dictionaries-en")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-speech-flite-plugin, qt6-translations-l10n, shared-mime-info, desktop-file-utils")
include(CPack)
