; SPDX-License-Identifier: GPL-3.0-or-later
; SPDX-FileCopyrightText: The KUMIRO authors
;
; The Windows installer: for the user who runs it, with no administrator rights (students have
; none). makensis is given VERSION, STAGE (the folder of the program and its DLLs) and OUTFILE.
; Uninstalling removes the program and leaves the user's history, settings and results logs.
; A 64-bit installer for a 64-bit program (and one that a 64-bit Wine runs).
Target amd64-unicode
!include "MUI2.nsh"

Name "KUMIRO"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\KUMIRO"
InstallDirRegKey HKCU "Software\KUMIRO" "InstallFolder"
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KUMIRO"
!define PROBLEM_TYPE "KUMIRO.ProblemFile"
!define MUI_ICON "${STAGE}\kumiro.ico"
!define MUI_UNICON "${STAGE}\kumiro.ico"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"

VIProductVersion "${NUMBERS}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "KUMIRO"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "KUMIRO のインストーラー"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" "The KUMIRO authors, GPL-3.0-or-later"

Section "KUMIRO"
    SetOutPath "$INSTDIR"
    File /r "${STAGE}\*.*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    WriteRegStr HKCU "Software\KUMIRO" "InstallFolder" "$INSTDIR"

    CreateShortcut "$SMPROGRAMS\KUMIRO.lnk" "$INSTDIR\kumiro21.exe" "" "$INSTDIR\kumiro.ico"

    ; Problem files open in KUMIRO with a double-click and show their own icon.
    WriteRegStr HKCU "Software\Classes\.kmd" "" "${PROBLEM_TYPE}"
    WriteRegStr HKCU "Software\Classes\${PROBLEM_TYPE}" "" "KUMIRO 問題ファイル"
    WriteRegStr HKCU "Software\Classes\${PROBLEM_TYPE}\DefaultIcon" "" "$INSTDIR\application-x-kumiro-problems.ico"
    WriteRegStr HKCU "Software\Classes\${PROBLEM_TYPE}\shell\open\command" "" '"$INSTDIR\kumiro21.exe" "%1"'
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "KUMIRO"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The KUMIRO authors"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kumiro.ico"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ; Only what the installer put here: the user's history, settings and logs live elsewhere.
    RMDir /r "$INSTDIR"
    Delete "$SMPROGRAMS\KUMIRO.lnk"
    ReadRegStr $0 HKCU "Software\Classes\.kmd" ""
    StrCmp $0 "${PROBLEM_TYPE}" 0 +2
        DeleteRegKey HKCU "Software\Classes\.kmd"
    DeleteRegKey HKCU "Software\Classes\${PROBLEM_TYPE}"
    DeleteRegValue HKCU "Software\KUMIRO" "InstallFolder"
    DeleteRegKey /ifempty HKCU "Software\KUMIRO"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
