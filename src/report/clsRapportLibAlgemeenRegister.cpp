// The helper's settings store: texts and whole numbers under key paths in the
// user's or the machine's store, each value kept with its kind ("sz:" a
// text, "dword:" a 32-bit number), so that a number reads back as a number.
#include "report/clsRapportLibAlgemeen.h"

#include <QLocale>
#include <QSettings>

#include <cmath>
#include <memory>

namespace {

constexpr long kTekst = 1;
constexpr long kGetal = 4;

// A store is opened anew for each call and closed when the pointer goes. Any root other than
// HKEY_LOCAL_MACHINE means the user's store. QSettings falls back by default, so a value missing
// from the user's store is looked for in the machine's before it counts as missing.
std::unique_ptr<QSettings> Store(long hoofdKey)
{
    const auto scope = hoofdKey == clsRapportLibAlgemeen::HKEY_LOCAL_MACHINE ? QSettings::SystemScope : QSettings::UserScope;
    return std::make_unique<QSettings>(QSettings::IniFormat, scope, "Tarvo4", "Rapport");
}

long HoofdKey(int bUser)
{
    return bUser != 0 ? clsRapportLibAlgemeen::HKEY_CURRENT_USER : clsRapportLibAlgemeen::HKEY_LOCAL_MACHINE;
}

// A key path with "\" between its parts as a group of the store.
QString Groep(const std::string& pad)
{
    QString groep = QString::fromStdString(pad);
    // QSettings parts its groups with "/", and a leading one is dropped. "\Lijst", which the
    // callers build when RegRoot is empty, thus becomes "Lijst".
    groep.replace('\\', '/');
    while (groep.startsWith('/')) groep.remove(0, 1);
    return groep;
}

QString Sleutel(const std::string& pad, const std::string& naam)
{
    // Without a group the name stands alone at the top level; a "/" in front would make it another
    // key.
    const QString groep = Groep(pad);
    return groep.isEmpty() ? QString::fromStdString(naam) : groep + "/" + QString::fromStdString(naam);
}

std::string Punt(double waarde)
{
    QLocale locale;
    // Without group separators the first comma can only be the decimal one. In a Dutch notation
    // 1234.5 comes out as "1234,5" and is stored as "1234.5"; with separators it would be
    // "1.234,5" and end up with two points.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    std::string tekst = locale.toString(waarde, 'g', 15).toStdString();
    if (const auto komma = tekst.find(','); komma != std::string::npos) tekst[komma] = '.';
    return tekst;
}

// A decimal number stored as text, "." or "," as its point; 0 when any part
// is no number.
double LeesDecimaal(QString tekst)
{
    // The whole part and the decimals are read apart, so a stored number reads the same whatever
    // decimal sign the user's notation has.
    tekst = tekst.trimmed();
    if (const auto komma = tekst.indexOf(','); komma >= 0) tekst[komma] = '.';
    const auto punt = tekst.indexOf('.');
    bool ok = false;
    if (punt < 0) {
        const double waarde = QLocale().toDouble(tekst, &ok);
        return ok ? waarde : 0.0;
    }
    const QString heel = tekst.left(punt), breuk = tekst.mid(punt + 1);
    bool okHeel = false, okBreuk = false;
    const double deelHeel = heel.toDouble(&okHeel);
    // The decimals are read as a whole number and scaled by their count of digits, which keeps
    // leading zeros: "2.05" gives 5 / 10^2 = 0.05.
    const double deelBreuk = breuk.toLongLong(&okBreuk);
    // toLongLong accepts a sign, so "1.-5" would pass as a number without the two tests on the
    // decimals.
    if (!okHeel || !okBreuk || breuk.startsWith('-') || breuk.startsWith('+')) return 0.0;
    const double waarde = std::fabs(deelHeel) + deelBreuk / std::pow(10.0, double(breuk.size()));
    // The sign comes from the text, because the whole part of "-0.5" is no less than zero. The
    // decimals are added to the absolute value first, so "-2.05" gives -2.05 and not -1.95.
    return heel.startsWith('-') ? -waarde : waarde;
}

}  // namespace

long clsRapportLibAlgemeen::RegQueryValueExX(long lHoofdKey, const std::string& sKeyNaam, const std::string& szValueName,
                                             ado::Variant& vValue) const
{
    // A missing value reads as an empty text. It has neither prefix, so it ends at -1, while a
    // stored empty text ("sz:") gives 0 and "". vValue is changed only when 0 is returned.
    const QString opgeslagen = Store(lHoofdKey)->value(Sleutel(sKeyNaam, szValueName)).toString();
    if (opgeslagen.startsWith("sz:")) {
        vValue = opgeslagen.mid(3).toStdString();
        return 0;
    }
    bool ok = false;
    const int getal = opgeslagen.startsWith("dword:") ? opgeslagen.mid(6).toInt(&ok) : 0;
    if (!ok) return -1;
    vValue = long(getal);
    return 0;
}

ado::Variant clsRapportLibAlgemeen::RegQueryValue(long lHoofdKey, const std::string& sKeyNaam,
                                                  const std::string& sValueNaam, const ado::Variant& vDefault) const
{
    ado::Variant waarde;
    // The default stands in for a missing value and also for one whose kind or number can't be
    // read.
    return RegQueryValueExX(lHoofdKey, sKeyNaam, sValueNaam, waarde) == 0 ? waarde : vDefault;
}

long clsRapportLibAlgemeen::RegSetValueEx(long lHoofdKey, const std::string& sKeyName, const std::string& sValueName,
                                          long lType, const ado::Variant& vValue) const
{
    QString waarde;
    // The prefix is what RegQueryValueExX and RegGetAllValues tell the kinds apart by. Null is
    // stored as an empty text.
    if (lType == kTekst) waarde = "sz:" + QString::fromStdString(vValue.IsNull() ? std::string() : vValue.ToText());
    else if (lType == kGetal) waarde = "dword:" + QString::number(std::int32_t(vValue.ToLong()));
    else return 0;
    auto store = Store(lHoofdKey);
    store->setValue(Sleutel(sKeyName, sValueName), waarde);
    // setValue only changes the copy in memory. sync writes it out at once, so that the status
    // tested next covers the write itself; any failure gives 5.
    store->sync();
    return store->status() == QSettings::NoError ? 0 : 5;
}

void clsRapportLibAlgemeen::RegSetKeyValue(long lHoofdKey, const std::string& sKeyName, const std::string& sValueName,
                                           const ado::Variant& vValueSetting, long lValueType) const
{
    // The result isn't passed on; a caller that must know whether the value was stored calls
    // RegSetValueEx.
    RegSetValueEx(lHoofdKey, sKeyName, sValueName, lValueType, vValueSetting);
}

// Keys come into being with their first value; an empty key is nothing here.
void clsRapportLibAlgemeen::RegCreateNewKey(long, const std::string&) const {}

std::string clsRapportLibAlgemeen::RegGetStr(int bUser, const std::string& sHeader, const std::string& sVar,
                                             std::string sDefault) const
{
    // RegRoot goes in front of the header, so RegSetRoot has to come before reading or writing
    // under the same keys. A stored number comes back as its text.
    const ado::Variant waarde = RegQueryValue(HoofdKey(bUser), RegRoot + "\\" + sHeader, sVar, sDefault);
    return waarde.ToText();
}

std::int32_t clsRapportLibAlgemeen::RegGetLng(int bUser, const std::string& sHeader, const std::string& sVar,
                                              std::int32_t lDefault) const
{
    const ado::Variant waarde = RegQueryValue(HoofdKey(bUser), RegRoot + "\\" + sHeader, sVar, long(lDefault));
    bool ok = false;
    // The value goes through text, so a number stored as text ("sz:12") gives 12 too. lDefault
    // counts only when nothing could be read: a stored text that is no whole number gives 0.
    const int getal = QString::fromStdString(waarde.ToText()).trimmed().toInt(&ok);
    return ok ? getal : 0;
}

double clsRapportLibAlgemeen::RegGetDbl(int bUser, const std::string& sHeader, const std::string& sVar,
                                        double dDefault) const
{
    // The default takes the same way through text as a stored value, so it is rounded to 15
    // significant digits as well.
    return LeesDecimaal(QString::fromStdString(RegGetStr(bUser, sHeader, sVar, Punt(dDefault))));
}

void clsRapportLibAlgemeen::RegSetStr(int bUser, const std::string& sHeader, const std::string& sVar,
                                      const std::string& sVal) const
{
    RegCreateNewKey(HoofdKey(bUser), RegRoot + "\\" + sHeader);
    RegSetKeyValue(HoofdKey(bUser), RegRoot + "\\" + sHeader, sVar, sVal, kTekst);
}

void clsRapportLibAlgemeen::RegSetLng(int bUser, const std::string& sHeader, const std::string& sVar,
                                      std::int32_t lVal) const
{
    RegCreateNewKey(HoofdKey(bUser), RegRoot + "\\" + sHeader);
    RegSetKeyValue(HoofdKey(bUser), RegRoot + "\\" + sHeader, sVar, long(lVal), kGetal);
}

void clsRapportLibAlgemeen::RegSetDbl(int bUser, const std::string& sHeader, const std::string& sVar, double dVal) const
{
    // The store has no kind for decimals, so they are kept as text with a point, the form
    // LeesDecimaal reads back.
    RegSetStr(bUser, sHeader, sVar, Punt(dVal));
}

std::vector<std::vector<std::string>> clsRapportLibAlgemeen::RegGetAllValues(int bUser, const std::string& sKey) const
{
    // Both rows start with one empty element, so the values count from 1: two values give rows of
    // three.
    std::vector<std::vector<std::string>> lijst(2, std::vector<std::string>(1));
    auto store = Store(HoofdKey(bUser));
    // sKey is the full path. RegRoot isn't put in front here, unlike in RegGetStr and RegSetStr.
    store->beginGroup(Groep(sKey));
    for (const QString& naam : store->childKeys()) {
        const QString waarde = store->value(naam).toString();
        // A value with neither prefix is still listed, with type "0".
        lijst[0].push_back(waarde.startsWith("dword:") ? "4" : waarde.startsWith("sz:") ? "1" : "0");
        lijst[1].push_back(naam.toStdString());
    }
    return lijst;
}

std::vector<std::string> clsRapportLibAlgemeen::RegGetSubKeys(int bUser, const std::string& sKey) const
{
    std::vector<std::string> namen(1);
    auto store = Store(HoofdKey(bUser));
    // Here too sKey is taken without RegRoot. A key without sub-keys gives a list of just the
    // empty element.
    store->beginGroup(Groep(sKey));
    for (const QString& naam : store->childGroups()) namen.push_back(naam.toStdString());
    return namen;
}
