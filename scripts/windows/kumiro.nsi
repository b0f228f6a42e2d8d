; SPDX-License-Identifier: GPL-3.0-or-later
; SPDX-FileCopyrightText: The KUMIRO authors
;
; The Windows installer: for the user who runs it, with no administrator rights (students have
; none). makensis is given VERSION, STAGE (the folder of the program and its DLLs), FILES (the
; macros that install and remove each file of STAGE), FILELIST (the list of those files), both
; written by scripts/package-windows, and OUTFILE.
; KUMIRO goes into a folder of its own: a chosen folder that holds anything but KUMIRO gets a
; KUMIRO folder inside it. Uninstalling removes only the files the installer wrote, and only from
; a folder that holds its list, so the user's files, history, settings and results logs stay.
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
; The list of the installed files, which also tells the uninstaller that a folder is KUMIRO's.
!define MARKER "kumiro-files.txt"
!include "${FILES}"

!define MUI_DIRECTORYPAGE_TEXT_TOP "KUMIRO をインストールするフォルダーを選んでください。ほかのファイルがあるフォルダーを選ぶと、その中に KUMIRO フォルダーを作ってインストールします。"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE PlaceInOwnFolder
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

Var placed

; $INSTDIR becomes a folder of KUMIRO's own: the chosen one when it is empty, missing or holds
; KUMIRO already (its list, or the folder the registry says it was installed in), otherwise a
; KUMIRO folder inside it. Once: from the directory page, or at the start of a silent install.
Function PlaceInOwnFolder
    StrCmp $placed "1" done
    StrCpy $placed "1"
    IfFileExists "$INSTDIR\${MARKER}" done
    ReadRegStr $0 HKCU "Software\KUMIRO" "InstallFolder"
    StrCmp $0 $INSTDIR done
    FindFirst $0 $1 "$INSTDIR\*"
    next:
        StrCmp $1 "" empty
        StrCmp $1 "." skip
        StrCmp $1 ".." skip
        FindClose $0
        StrCpy $1 $INSTDIR "" -1
        StrCmp $1 "\" 0 +2
            StrCpy $INSTDIR $INSTDIR -1
        StrCpy $INSTDIR "$INSTDIR\KUMIRO"
        Goto done
    skip:
        FindNext $0 $1
        Goto next
    empty:
        FindClose $0
    done:
FunctionEnd

Section "KUMIRO"
    Call PlaceInOwnFolder
    !insertmacro InstallFiles
    SetOutPath "$INSTDIR"
    File "/oname=${MARKER}" "${FILELIST}"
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

; A folder without the list was not made by this installer: nothing in it is removed.
Function un.onInit
    IfFileExists "$INSTDIR\${MARKER}" +3
        MessageBox MB_OK|MB_ICONSTOP "このフォルダーには KUMIRO がインストールされていないため、何も削除しません。$\r$\n$INSTDIR" /SD IDOK
        Abort
FunctionEnd

Section "Uninstall"
    ; Only the files the installer wrote, then the folder if nothing else is left in it: what the
    ; user saved here stays, as do the history, settings and logs kept elsewhere.
    !insertmacro UninstallFiles
    Delete "$INSTDIR\${MARKER}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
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
