#pragma once
// Process-wide texts and constants of the shell that several units share:
// message texts (English, and Russian when the interface is Russian), version
// tags, the product caption, file extensions and file-dialog filters, and the
// names of the settings keys and values. UTF-8; every text exactly as shown,
// trailing blanks included.
#include <cstddef>
#include <string>

inline constexpr char g_strConnectFailEn[] = "Connection failure!";
inline constexpr char g_strConnectFailRu[] = "Ошибка соединения";
inline constexpr char g_strNetConnectFailEn[] = "Connection failure!";
inline constexpr char g_strNetConnectFailRu[] = "Ошибка соединения";
// After a link lost while a counted transfer ran.
inline constexpr char g_strTransferCutEn[] = "Data transmission was not completed!";
inline constexpr char g_strTransferCutRu[] = "Передача данных не завершена!";
inline constexpr char g_strResetSelEqEn[] = "Whether Reset EQ of Selected Channels?";
inline constexpr char g_strResetSelEqRu[] = "Удалить настройки эквалайзера?";
inline constexpr char g_strToGeqEn[] = "Switch the Parametric EQ to Grafic EQ?";
inline constexpr char g_strToPeqEn[] = "Switch the Grafic EQ to Parametric EQ?";
inline constexpr char g_strPromptEn[] = "Prompting";
inline constexpr char g_strPromptRu[] = "Сообщени. ";
inline constexpr char g_strWarningEn[] = "Warning";
inline constexpr char g_strWarningRu[] = "Ахтунг!";

inline constexpr char g_softwareVersion[] = "PVNR-EV1.27";
inline const std::string g_strVersionEn = std::string("Software version ") + g_softwareVersion;
inline const std::string g_strVersionRu = std::string("Версия ПО ") + g_softwareVersion;
// The amplifier's version reply must match these 12 bytes (11 characters and a zero).
inline constexpr char g_deviceVersionTag[12] = "ZIVO-VE1.00";
inline constexpr char g_dspImageTag[] = "WDSP";
inline constexpr char g_mcuImageTag[] = "WMCU";
// The title of the main window.
inline constexpr char g_appCaption[] = "Torvik";
// The connection menu's network entry when one USB device is listed.
inline constexpr char g_wifiName[] = "WIFI";

inline constexpr char g_extPreset[] = "vnqs";
inline constexpr char g_filterPreset[] = ".vnqs|*.vnqs||";
inline constexpr char g_extAllPresets[] = "vnqa";
inline constexpr char g_filterAllPresets[] = ".vnqa|*.vnqa||";
inline constexpr char g_extFirmware[] = "bin";
inline constexpr char g_filterFirmware[] = ".bin|*.bin||";

// Settings keys (CSettingsStore) and their values.
inline constexpr char g_regKeyPcFile[] = "Software\\Pelo-QBV410_PVNR-GV1.00_GB2312.exe\\PC_File";
inline constexpr char g_regKeyDspMcu[] = "Software\\Pelo-QBV410_PVNR-GV1.00_GB2312.exe\\DspMcu";
inline constexpr char g_regKeyLineSet[] = "Software\\Pelo-QBV410_PVNR-GV1.00_GB2312.exe\\Line_Set";
inline constexpr char g_usbClaimKey[] = "Software\\Pelo-QBV410_PVNR-GV1.00_GB2312.exe\\USB";
// The amplifier's network address (DeviceAddress.h).
inline constexpr char g_regKeyNet[] = "Software\\Pelo-QBV410_PVNR-GV1.00_GB2312.exe\\Net";

inline constexpr char g_regValueFilePath[] = "File_Path";
inline constexpr char g_regValueAllFilePath[] = "AllFile_Path";
inline constexpr char g_regValueMapPath[] = "Map_Path";
inline constexpr char g_regValueHex[] = "Hex";
inline constexpr char g_regValueName[] = "Name";
inline constexpr char g_regValuePath[] = "Path";
inline constexpr char g_regValueLanguage[] = "Language";
inline constexpr char g_regValueLineSet[] = "Line_Set";
inline constexpr char g_regValueAddress[] = "Address";
inline constexpr char g_regValuePort[] = "Port";
// The data of a USB claim value.
inline constexpr char g_usbClaimData[] = "0";

// Read-buffer lengths in characters, terminating zero included.
inline constexpr std::size_t g_regFolderBufferSize = 260;
inline constexpr std::size_t g_regFirmwareBufferSize = 300;
inline constexpr std::size_t g_regShortBufferSize = 10;
