; The Windows installer, in German: puts Tauschmatik.exe into the programs
; folder, adds a start-menu entry and an entry under installed programs whose
; uninstaller takes all of it away again. /S installs and uninstalls silently.
; One script for both builds; makensis gets:
;   -DBITS=32|64 -DVERSION=1.0 -DVERSION_NUMBERS=1.0.0.0
;   -DPROGRAM=<Tauschmatik.exe> -DICON=<tauschmatik.ico> -DLICENSE=<LICENSE.txt, CRLF>
;   -DOUTFILE=<installer>

Unicode true
!if ${BITS} == 64
  Target amd64-unicode
!else
  Target x86-unicode
!endif

!include MUI2.nsh
!include FileFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tauschmatik"
!define UNINSTALLER "Deinstallieren.exe"

Name "Tauschmatik ${VERSION}"
OutFile "${OUTFILE}"
!if ${BITS} == 64
  InstallDir "$PROGRAMFILES64\Tauschmatik"
!else
  InstallDir "$PROGRAMFILES\Tauschmatik"
!endif
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ManifestDPIAware true

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION_NUMBERS}"
VIFileVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "Tauschmatik"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Tauschmatik ${VERSION} (${BITS} Bit) installieren"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "die Tauschmatik-Entwickler"

; For every user, in the registry view of the program's own width.
!macro for_all_users
  SetShellVarContext all
  !if ${BITS} == 64
    SetRegView 64
  !endif
!macroend

Function .onInit
  !insertmacro for_all_users
FunctionEnd

Function un.onInit
  !insertmacro for_all_users
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "/oname=Tauschmatik.exe" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortcut "$SMPROGRAMS\Tauschmatik.lnk" "$INSTDIR\Tauschmatik.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tauschmatik"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "die Tauschmatik-Entwickler"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tauschmatik.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Tauschmatik.lnk"
  Delete "$INSTDIR\Tauschmatik.exe"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
