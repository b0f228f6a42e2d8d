# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The KUMIRO authors

# A Debian package of the installed program (scripts/package builds it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kumiro)
set(CPACK_PACKAGE_VENDOR "The KUMIRO authors")
set(CPACK_PACKAGE_CONTACT "The KUMIRO authors <kumiro@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's windowing plugins, the Japanese typeface the windows are drawn for, and Qt's own
# Japanese texts are not found by the library scan.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, shared-mime-info, desktop-file-utils")
include(CPack)
