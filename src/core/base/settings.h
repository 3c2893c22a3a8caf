#pragma once
// The settings of the application as stored in "QVZ.ini": every section and key with its
// default, typed, and the rules for reading and writing them. The settings dialog edits a
// Settings value; the main window applies it.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>

#include "base/user_port.h"

#include "base/status.h"

namespace vudad {

class IniFile;

// Date notation of saved search results; stored by its value name.
enum class TDateFormats { dtUndefined, dtNBNlang, dtNBNkort, dtISO8601 };
// Theme at start; stored by its value name, anything but "thDark" is the system theme.
enum class TQVZTheme { thSystem, thDark };

inline constexpr const char* kSettingsFileName = "QVZ.ini";
// A window position that was never stored.
inline constexpr int kNoPosition = -1000000;
// How many recently opened databases the menu lists.
inline constexpr int kMaxRecentDatabases = 8;
// The file-name template keys of section "templaten", in record-type order.
inline constexpr std::array<const char*, 10> kTemplateKeys = {
    "BS Geboorten", "BS Huwelijken",  "BS Overlijdens",          "PR Dopen",
    "PR Huwelijken", "PR Begrafenissen", "BS Grootouders", "IM Overlijdensberichten",
    "IM Rouwbrieven", "IM Bidprenten"};
inline constexpr const char* kDefaultAccentGroups =
    "aàáâãäåæ, eèéêëæ,  iìíîï, oðòóôõöø, uùúûü, yýÿ, cç, nñ";
inline constexpr const char* kDefaultSingleNames =
    "man$nelijk, vrouw$elijk, naam$loos, dood$_geboren, kind, twee$ling, onlees$baar, "
    "onbek$end";

// What the defaults depend on: the program's folder, the temporary folder and the size of the
// screen's work area (0 when unknown: then the window size is neither defaulted nor capped).
struct SettingsEnvironment {
  QString programDir;  // with trailing "/"
  QString tempDir;     // with trailing "/"
  int workAreaWidth = 0;
  int workAreaHeight = 0;
};

struct Settings {
  // [bestanden]
  QString database;        // "database"
  QString tempPath;        // "temp_path"
  QString helpFile;        // "help_file", never written
  QString writeExcelPath;  // "write_excel_path"

  // [VUDad]
  bool fullScreen = false;
  int defPage = 0;  // 0 welcome page, 1 work bench, 2 search page
  bool buttonsRight = false;
  bool showLog = true;
  int windowWidth = 0;
  int windowHeight = 0;
  bool showExcelEx = false;
  bool showStats = false;
  bool showGraph = true;
  bool showVerbanden = true;
  bool showDetail = false;
  bool showMap = false;
  bool showAanpassingen = true;
  bool showVerduidelijking = false;
  bool gemListBox = true;
  bool gebPlaats = true;
  bool lokaliteit = false;
  bool zoekInBS = true;
  bool zoekInPR = true;
  bool zoekInIM = false;
  bool closeAdvSearch = true;
  int defRol = 0;
  int defRolRead = 0;  // the role as read, so that "def_rol" is written only when changed
  bool titleMenu = false;
  bool hideTabs = false;
  double similarSurn = 0.75;
  double similarFirst = 0.30;
  TDateFormats datumFormaat = TDateFormats::dtNBNlang;
  bool formaatVragen = true;

  // [database]
  QChar separator = QLatin1Char(';');
  bool showHash = false;
  bool uniek = true;
  bool unionSearch = true;  // "union"
  QStringList accentGroups;  // "accent_groepen", one group per item
  bool toonWaarschuwing1 = true;
  bool toonWaarschuwing2 = true;
  bool toonWaarschuwing3 = true;
  // Blue, orange and grey (stored 0xC06F2E, 0x1E8AE0, 0x7A7A7A): three series that are told
  // apart at a glance.
  Rgb gebKleur = 0x2E6FC0;
  Rgb huwKleur = 0xE08A1E;
  Rgb ovlKleur = 0x7A7A7A;
  int grafiekOrient = 1;
  int balkBreedte = 70;  // never written
  Rgb dataKleur = 0xFF0000;
  Rgb geendataInKleur = 0xFFFFFF;
  Rgb geendataOutKleur = 0xC0C0C0;
  Rgb nietInDbKleur = 0xFFFFFF;
  int minLicht = 20;
  int maxLicht = 95;
  double aspect = 1.333;
  bool keepAspect = true;
  bool absSchaal = true;
  bool autoSchaal = true;

  // [woordenlijsten]
  QStringList uitzHoofdletter;  // "uitz_hoofdletter", items may hold "$"

  // [internet]
  QString wwwQVZ;
  QString wwwFS, wwwFSdas1, wwwFSdas2, wwwFSviewer;
  QString wwwRA, raImgLocation;
  int beeldTimeOut = 5;  // seconds, at least 1
  int fsUrlMeth = 0;     // 0 "Nieuwe korte methode", 1 "Oorspronkelijke methode"
  int raUrlMeth = 0;     // 0 newest site, 1 previous site, 2 the stored "wwwRA"

  // [Excel]
  bool excelDebug = false;          // "Debug"
  bool negeerBlancoAkteNr = false;  // "Negeer_blanco_AkteNr"

  // [themes]
  TQVZTheme theme = TQVZTheme::thSystem;
  bool black = false;

  // [templaten]
  std::array<QString, 10> templates;

  // Kept by the window between runs, written at close; the settings dialog does not edit them.
  int windowLeft = kNoPosition;  // [VUDad] "window_left"
  int windowTop = kNoPosition;   // [VUDad] "window_top"
  QStringList recentDatabases;   // [recente_databanken] "1".."8", the last opened first
  QMap<QString, QList<int>> splitters;  // [splitters] name=sizes ("300,500")

  bool operator==(const Settings&) const = default;
};

// The settings file's location: next to the executable when that folder is writable,
// otherwise "$XDG_CONFIG_HOME/VUDad/" (default "~/.config/VUDad/").
QString SettingsFilePath(const QString& executableDir);

// Every setting at its default.
Settings DefaultSettings(const SettingsEnvironment& env);

// Reads the file over the defaults (ReadIni, ReadIni3 and the theme keys). A missing file
// gives the defaults and ok; an unreadable one the defaults and a failure (code 1, a Dutch
// reason).
// A stored "wwwRA" that the chosen method does not use is removed from the file.
Status LoadSettings(const QString& path, const SettingsEnvironment& env, Settings& out);

// The Save functions below fail (code 1, a Dutch reason) when the file cannot be read or
// written; the file is then left as it was.
//
// Writes what the settings dialog edits, with the theme keys ("OK" of the dialog).
Status SaveOptions(const QString& path, const Settings& s);
// Writes what is kept at program close: the window size and position when `saveSize`, the
// three paths, the recent databases, the splitter positions, the warning flags, and the chart
// and map colours when their dialogs asked for it.
Status SaveOnClose(const QString& path, const Settings& s, bool saveSize, bool saveGraphColours,
                   bool saveMapColours);
// Writes the "themes" section only.
Status SaveTheme(const QString& path, const Settings& s);
// Writes the date notation of exported results and whether to ask for it only.
Status SaveDateNotation(const QString& path, const Settings& s);
// Writes the ten file-name templates only.
Status SaveTemplates(const QString& path, const Settings& s);

// The preset FamilySearch addresses of a method (0 or 1): site, artifact service v1 and v2,
// viewer base.
std::array<QString, 4> FamilySearchPreset(int method);
// The preset State Archives image base and image locator of a method (0 or 1).
std::array<QString, 2> StateArchivesPreset(int method);

// Puts `path` first in the list of recently opened databases (once; at most
// kMaxRecentDatabases are kept).
void RememberRecentDatabase(Settings& s, const QString& path);

// Search-family mask: bit 0x02 civil registry, 0x04 parish registers, 0x20 In Memoriam.
int SearchFamilyMask(const Settings& s);
// The words of "uitz_hoofdletter" cut at "$", as the workbook reader compares them.
QStringList SingleNames(const Settings& s);

// The Dutch reason why `c` cannot be the list separator, or empty when it can. The decimal and
// group separators are those of the current locale.
QString SeparatorRefusal(QChar c, const QString& decimalPoint, const QString& groupSeparator);

// A web address taken from the settings, or an invalid QUrl unless it is an http or https
// address with a host. Only such addresses may be opened.
QUrl SafeWebUrl(const QString& address);

// Colour numbers as the file stores them (0x00BBGGRR) to and from our 0xRRGGBB.
Rgb RgbFromColorNumber(int bgr);
int ColorNumberFromRgb(Rgb rgb);

QString DateFormatName(TDateFormats f);
QString ThemeName(TQVZTheme t);

}  // namespace vudad
