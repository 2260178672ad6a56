// The helper's paths, files, texts and numbers.
#include "report/clsRapportLibAlgemeen.h"

#include "QebFunc/Files.h"
#include "QebFunc/UtilsNumbers.h"
#include "RapportDef/cLibrary.h"
#include "platform/ado/Field.h"
#include "platform/ado/Recordset.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

namespace {

// One shared, constant library object, made at first use, for the methods below that pass their
// work on to it.
const cLibrary& Library()
{
    static const cLibrary library;
    return library;
}

// A number with up to 15 significant digits and "." as the decimal point.
std::string Punt15(double waarde)
{
    char tekst[40];
    std::snprintf(tekst, sizeof tekst, "%.15g", waarde);
    return tekst;
}

// Up to 15 significant digits with the user's decimal sign: 1234.5 is "1234,5" in Dutch.
std::string Regionaal(double waarde)
{
    QLocale locale;
    // StrX turns commas into points afterwards; with group signs 1234.5 would pass through
    // "1.234,5" and end as "1.234.5".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(waarde, 'g', 15).toStdString();
}

// The number a text begins with, "." as the decimal point, blanks skipped.
double LeesVoorloop(const std::string& tekst)
{
    std::string getal;
    bool punt = false, cijfers = false, exponent = false;
    for (char c : tekst) {
        // Blanks are skipped inside the number too, so "1 234" reads as 1234.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        const bool eerste = getal.empty();
        // A sign counts at the very start or straight after the exponent letter, as in "1e-3";
        // anywhere else it ends the number.
        if ((c == '-' || c == '+') && (eerste || (exponent && (getal.back() == 'e')))) getal += c;
        else if (c >= '0' && c <= '9') getal += c, cijfers = true;
        else if (c == '.' && !punt && !exponent) getal += c, punt = true;
        else if ((c == 'e' || c == 'E') && cijfers && !exponent) getal += 'e', exponent = true;
        else break;
    }
    // Without a digit, as in "abc", "-" or an empty text, the value is 0.
    if (!cijfers) return 0.0;
    // An exponent without digits is dropped, so "12e" and "12e-" both read as 12. Because a digit
    // has been seen, a sign at the end can only belong to an exponent, so the search for 'e'
    // succeeds.
    if (getal.back() == 'e' || getal.back() == '-' || getal.back() == '+') getal.erase(getal.find('e'));
    return std::strtod(getal.c_str(), nullptr);
}

}  // namespace

// --- paths and files -----------------------------------------------------------------

std::string clsRapportLibAlgemeen::ExtractFile(const std::string& sPath, bool bExt) const
{
    return Files::ExtractFile(sPath, bExt);
}

std::string clsRapportLibAlgemeen::ExtractPath(const std::string& sPath) const
{
    return Files::CheckDirName(Files::ExtractPath(sPath, true), true);
}

std::string clsRapportLibAlgemeen::CheckDirName(const std::string& sPath, bool bTrail) const
{
    return Files::CheckDirName(sPath, bTrail);
}

bool clsRapportLibAlgemeen::ExistFile(const std::string& name) const { return Library().ExistFile(name); }

std::string clsRapportLibAlgemeen::DirInfo(int eSetting, const std::string& sBestand) const
{
    return Files::DirInfo(eSetting, sBestand);
}

std::int64_t clsRapportLibAlgemeen::GetDiskRoom(const std::string& Drive) const
{
    const QStorageInfo schijf(QString::fromStdString(Drive));
    // A drive that cannot be found gives 0, the same as a full one.
    return schijf.isValid() ? schijf.bytesAvailable() : 0;
}

// The times as the file system keeps them (UTC); a file that cannot be read
// gives the first day the clock knows.
void clsRapportLibAlgemeen::GetFileDate(const std::string& FileName, std::string& CreationTime,
                                        std::string& LastWriteTime, std::string& LastAccessTime) const
{
    const QFileInfo info(QString::fromStdString(FileName));
    const QDateTime leeg(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC);
    // Gives the fallback both for a file that does not exist and for a time the file system does
    // not keep.
    auto tijd = [&](QFileDevice::FileTime soort) {
        const QDateTime t = info.exists() ? info.fileTime(soort).toUTC() : leeg;
        return t.isValid() ? t : leeg;
    };
    const QLocale locale;
    // Names of day and month follow the user's language; with Dutch settings the fallback reads
    // "maandag 01 januari 1601", followed by "00:00:00" where a time is added.
    auto datum = [&](const QDateTime& t) { return locale.toString(t.date(), "dddd dd MMMM yyyy").toStdString(); };
    auto uur = [&](const QDateTime& t) { return t.time().toString("HH:mm:ss").toStdString(); };
    QDateTime gemaakt = tijd(QFileDevice::FileBirthTime);
    // Where the file system keeps no creation time, the last change of the file's metadata takes
    // its place. A missing file keeps the fallback.
    if (gemaakt == leeg && info.exists()) gemaakt = tijd(QFileDevice::FileMetadataChangeTime);
    const QDateTime geschreven = tijd(QFileDevice::FileModificationTime);
    CreationTime = datum(gemaakt) + " " + uur(gemaakt);
    LastWriteTime = datum(geschreven) + " " + uur(geschreven);
    // Last access is given as a date alone, without the time the other two carry.
    LastAccessTime = datum(tijd(QFileDevice::FileAccessTime));
}

// Tries it out by creating, filling and removing a small file in the folder. A file already there
// under that name is overwritten and removed.
bool clsRapportLibAlgemeen::TestWritable(std::string sMap) const
{
    // The slash is added back with the file name, so "/" is tested as the root folder.
    if (!sMap.empty() && sMap.back() == '/') sMap.pop_back();
    QFile proef(QString::fromStdString(sMap + "/TSTWRTBL.___"));
    bool gelukt = proef.open(QIODevice::WriteOnly | QIODevice::Text);
    // Nine bytes are the eight letters and the line end. The call stands before && gelukt, here
    // and at the removal, so that each step runs even after an earlier one failed.
    gelukt = proef.write("TSTWRTBL\n") == 9 && gelukt;
    proef.close();
    // Removal counts as well: a folder that takes new files but does not let them be deleted is
    // reported as not writable.
    gelukt = proef.remove() && gelukt;
    return gelukt;
}

// A long path keeps its head and its tail with "/..." between them.
std::string clsRapportLibAlgemeen::ShortenPathName(const std::string& Path, int Width) const
{
    std::string resultaat = Path;
    if (int(Path.size()) > Width) {
        // Two characters keep a drive such as "C:".
        std::size_t kop = 2;
        if (Path.rfind("//", 0) == 0) {
            const std::size_t streep = Path.find('/', 2);
            kop = streep == std::string::npos ? Path.size() : std::min(Path.size(), streep + 2);
        }
        const std::string rest = kop + 1 < Path.size() ? Path.substr(kop + 1) : std::string();
        // Width steers the length of the tail, not of the whole result. For
        // "C:/aaaa/bbbb/cccc/dd.txt" and Width 10 the rest has 21 characters and grens is 11; the
        // last slash at or before that position stands before "cccc", which gives
        // "C:/.../cccc/dd.txt".
        const long grens = long(rest.size()) - Width;  // 1-based position
        const std::size_t streep = grens >= 1 ? rest.rfind('/', std::size_t(grens - 1)) : std::string::npos;
        // Without a slash early enough in the rest, the path stays whole.
        if (streep != std::string::npos) resultaat = Path.substr(0, kop) + "/..." + rest.substr(streep);
    }
    // Also done for a path that was short enough: "//srv/x" comes back as "srv/x".
    if (resultaat.rfind("//", 0) == 0) resultaat.erase(0, 2);
    return resultaat;
}

// Returns -1 when the folder was made and 0 otherwise.
long clsRapportLibAlgemeen::MaakDirectory(std::string sDir) const
{
    if (!sDir.empty() && sDir.back() == '/') sDir.pop_back();
    // mkdir makes one level only, so the parent must exist. A folder that is already there gives
    // 0, just like a failure.
    return !sDir.empty() && QDir().mkdir(QString::fromStdString(sDir)) ? -1 : 0;
}

// Returns 0 on success and 1 on failure, the reverse in spirit of MaakDirectory, where 0 is the
// failure.
long clsRapportLibAlgemeen::Blob_DocToDbField(const std::string& FileName, ado::Field& DocField) const
{
    if (!ExistFile(FileName)) return 1;
    QFile bestand(QString::fromStdString(FileName));
    if (!bestand.open(QIODevice::ReadOnly)) return 1;
    const QByteArray inhoud = bestand.readAll();
    // An empty file is refused, so the field keeps its value. readAll also gives nothing when
    // reading fails, which ends here too.
    if (inhoud.isEmpty()) return 1;
    try {
        DocField.SetValue(ado::Bytes(inhoud.begin(), inhoud.end()));
    } catch (const std::exception&) {
        return 1;
    }
    return 0;
}

long clsRapportLibAlgemeen::Blob_DbFieldToDoc(const ado::Field& DocField, const std::string& FileName) const
{
    try {
        const ado::Variant& waarde = DocField.Value();
        // The type is tested before the bytes are taken, and both before the file is opened:
        // opening truncates, so a field without content must not get that far.
        if (waarde.Type() != ado::VarType::Bytes || waarde.AsBytes().empty()) return 1;
        QFile bestand(QString::fromStdString(FileName));
        if (!bestand.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
        const ado::Bytes& bytes = waarde.AsBytes();
        // A partly written file counts as failure, but is left on disk.
        return bestand.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size())
                   ? 0
                   : 1;
    } catch (const std::exception&) {
        return 1;
    }
}

// --- texts and numbers -----------------------------------------------------------------

std::string clsRapportLibAlgemeen::DatumEnEeuw(const std::string& Datum) const
{
    // The first two characters are compared as text with "50": "490101" becomes "20490101" and
    // "500101" becomes "19500101". The year must therefore come first, in two digits.
    return (Datum.substr(0, 2) < "50" ? "20" : "19") + Datum;
}

std::string clsRapportLibAlgemeen::MaakPostnummer(const std::string& Post) const
{
    // Cut to seven characters first, then trimmed; the length that remains picks the layout.
    // "1234567" becomes "12.34.56-7" and "1234" becomes "12.34", while lengths such as 3 or 5 give
    // an empty text. Whether the characters are digits is not tested.
    const std::string p = QString::fromStdString(Vulaan(Post, 7)).trimmed().toStdString();
    switch (p.size()) {
    case 2: return p;
    case 4: return p.substr(0, 2) + "." + p.substr(2, 2);
    case 6: return p.substr(0, 2) + "." + p.substr(2, 2) + "." + p.substr(4, 2);
    case 7: return p.substr(0, 2) + "." + p.substr(2, 2) + "." + p.substr(4, 2) + "-" + p.substr(6, 1);
    default: return {};
    }
}

std::string clsRapportLibAlgemeen::Vulaan(const std::string& Tekst, int Aantal) const
{
    // Padded by the full count and then cut, so one expression handles both cases: for 4, "ab"
    // gains two blanks and "abcdef" becomes "abcd". A negative count is taken as 0, as it would
    // otherwise turn into a huge size.
    return (Tekst + std::string(std::size_t(std::max(Aantal, 0)), ' ')).substr(0, std::size_t(std::max(Aantal, 0)));
}

std::string clsRapportLibAlgemeen::VoorloopNul(const ado::Variant& Getal, int Aantal) const
{
    const std::string tekst = Getal.IsNull() ? std::string() : Getal.ToText();
    // Enough zeros for the whole width go in front, so the cut from the right below always has its
    // length: 42 in five places is "0000042", then "00042". Null reads as 0 and gives zeros only.
    const std::string reeks = std::string(std::size_t(std::max(Aantal, 0)), '0') + Regionaal(LeesVoorloop(tekst));
    // A number too long for the width loses its leading digits: 12345 in three places gives "345".
    return reeks.substr(reeks.size() - std::size_t(std::max(Aantal, 0)));
}

// Takes either decimal sign but no group signs: "12,50" gives 12.5, while "1.234,50" stops at its
// second point and gives 1.234.
double clsRapportLibAlgemeen::ValX(const std::string& Getal) const
{
    std::string tekst = Getal;
    for (char& c : tekst)
        if (c == ',') c = '.';
    return LeesVoorloop(tekst);
}

std::string clsRapportLibAlgemeen::StrX(const ado::Variant& Getal) const
{
    std::string tekst;
    // Only a Double is formatted here; the other types use their own text. Null and Empty give an
    // empty text, not "0".
    switch (Getal.Type()) {
    case ado::VarType::Double: tekst = Regionaal(Getal.AsDouble()); break;
    case ado::VarType::Null:
    case ado::VarType::Empty: break;
    default: tekst = Getal.ToText();
    }
    // Applies to every type, so commas in a plain text value change into points as well.
    for (char& c : tekst)
        if (c == ',') c = '.';
    return tekst;
}

// Halves away from zero, worked on the decimal text so that 2.675 becomes
// 2.68 although its binary value lies just below.
double clsRapportLibAlgemeen::RoundX(double Uval, int Places) const
{
    if (Uval == 0.0) return 0.0;
    std::string teken = Uval < 0 ? "-" : "";
    const double macht = std::pow(10.0, Places);
    // The sign was set aside, so adding a half and cutting off rounds halves away from zero on
    // both sides: to two places 1.005 gives 1.01 and -1.005 gives -1.01.
    double v = std::fabs(Uval) * macht + 0.5;
    // Going through 15 digits removes the binary error. 1.005 * 100 + 0.5 comes out just below
    // 101, and without this step trunc would make it 100.
    v = std::strtod(Punt15(v).c_str(), nullptr);
    v = std::trunc(v) / macht;
    std::string tekst = Punt15(v);
    // Very large or very small results are written with an exponent, in which digits cannot be cut
    // by position.
    if (tekst.find_first_of("eE") != std::string::npos) return std::strtod((teken + tekst).c_str(), nullptr);
    // Added zeros let the cut below find its decimals, also when the number is whole.
    tekst += tekst.find('.') == std::string::npos ? ".000000000" : "000000000";
    const std::size_t d = tekst.find('.');
    if (d == 0) teken += "0";
    // Whole digits, the point and the decimals: for 2.68 with two places 1 + 2 + 1 = 4 characters.
    // With zero or negative places the point is left out.
    const std::size_t lengte = d + std::size_t(std::max(Places, 0)) + (Places > 0 ? 1 : 0);
    return std::strtod((teken + tekst.substr(0, lengte)).c_str(), nullptr);
}

namespace {

// Numbers by size, texts by their characters; anything with a Null is false.
bool Kleiner(const ado::Variant& a, const ado::Variant& b)
{
    if (a.IsNull() || b.IsNull()) return false;
    // Only when both sides are Long or Double does size count. Against a text a number is compared
    // by its characters, so 10 comes before the text "9".
    const bool getalA = a.Type() == ado::VarType::Long || a.Type() == ado::VarType::Double;
    const bool getalB = b.Type() == ado::VarType::Long || b.Type() == ado::VarType::Double;
    if (getalA && getalB) return a.ToDouble() < b.ToDouble();
    return a.ToText() < b.ToText();
}

}  // namespace

// Sorts in place between two inclusive bounds, so a whole vector is 0 to size - 1; for an empty
// one that is 0 to -1, which returns at once. Equal values may change their order.
void clsRapportLibAlgemeen::QuickSort(std::vector<ado::Variant>& vData, long Low, long Hi) const
{
    if (Low >= Hi) return;
    long i = Low, j = Hi;
    // A copy, because the swaps may move the element it was taken from.
    const ado::Variant spil = vData.at(std::size_t((Low + Hi) / 2));
    while (i <= j) {
        while (i < Hi && Kleiner(vData.at(std::size_t(i)), spil)) ++i;
        while (j > Low && Kleiner(spil, vData.at(std::size_t(j)))) --j;
        // Equal values are swapped too, and both indices move on, so the loop ends even when all
        // values are the same. For 3, 1, 2 the pivot is 1; the first swap gives 1, 3, 2 with i = 1
        // and j = 0, and the right part is then sorted by the second call.
        if (i <= j) std::swap(vData.at(std::size_t(i++)), vData.at(std::size_t(j--)));
    }
    if (Low < j) QuickSort(vData, Low, j);
    if (i < Hi) QuickSort(vData, i, Hi);
}

// Nr counts commas, so the text before the first one is not reachable: in "a,b,c" number 1 is "b",
// number 2 is "c" and number 3 is empty.
std::string clsRapportLibAlgemeen::GetSettingitem(const std::string& Setting, int Nr) const
{
    if (Nr <= 0) return {};
    // The added comma closes the last part, so it is found in the same way as the others.
    const std::string tekst = Setting + ",";
    std::size_t komma = std::string::npos;
    for (int n = 0; n < Nr; ++n) {
        komma = tekst.find(',', komma == std::string::npos ? 0 : komma + 1);
        if (komma == std::string::npos) return {};
    }
    const std::size_t volgende = tekst.find(',', komma + 1);
    if (volgende == std::string::npos) return {};
    return tekst.substr(komma + 1, volgende - komma - 1);
}

std::string clsRapportLibAlgemeen::replaceall(std::string searchstring, const std::string& findstring,
                                              const std::string& replacestring, bool bCaseSensitive) const
{
    // An empty search text would match at each position.
    if (findstring.empty()) return searchstring;
    auto zoek = [&](std::size_t vanaf) {
        if (bCaseSensitive) return searchstring.find(findstring, vanaf);
        const QString hooi = QString::fromStdString(searchstring).toUpper();
        const qsizetype plek = hooi.indexOf(QString::fromStdString(findstring).toUpper(), qsizetype(vanaf));
        return plek < 0 ? std::string::npos : std::size_t(plek);
    };
    std::size_t plek = zoek(0);
    while (plek != std::string::npos) {
        searchstring.replace(plek, findstring.size(), replacestring);
        if (searchstring.find(findstring) == std::string::npos) break;
        // Searching goes on behind the inserted text, so a replacement that contains the search
        // text is not replaced again: "a" by "aa" turns "aba" into "aabaa".
        plek = zoek(plek + replacestring.size());
    }
    return searchstring;
}

void clsRapportLibAlgemeen::VerwijderOptie(std::string& Instelling, const std::string& Optie) const
{
    const std::size_t begin = Instelling.find(Optie + "=");
    if (begin == std::string::npos) return;
    const std::size_t streep = Instelling.find('|', begin);
    // The bar after the option goes with it: "A=1|B=2|C=3" without B is "A=1|C=3". For the last
    // option everything to the end is erased, and the bar before it stays.
    Instelling.erase(begin, streep == std::string::npos ? std::string::npos : streep - begin + 1);
}

bool clsRapportLibAlgemeen::fnStr2Boolean(const std::string& text) const { return Library().fnStr2Boolean(text); }

std::int16_t clsRapportLibAlgemeen::fnStr2Integer(const ado::Variant& value) const
{
    return Library().fnStr2Integer(value);
}

float clsRapportLibAlgemeen::fnStr2Single(const ado::Variant& vIn) const { return Library().fnStr2Single(vIn); }

std::string clsRapportLibAlgemeen::LeesOpmaak(const std::string& settings, const std::string& item,
                                              const std::string& option) const
{
    return Library().LeesOpmaak(settings, item, option);
}

std::string clsRapportLibAlgemeen::LeesOptie(const std::string& settings, const std::string& key) const
{
    return Library().LeesOptie(settings, key);
}

bool clsRapportLibAlgemeen::fnJN2Bool(const std::string& text) const { return Library().fnJN2Bool(text); }

// --- user and waiting ---------------------------------------------------------------

std::string clsRapportLibAlgemeen::GetUser() const
{
    const std::string naam = Utils::UserName();
    // A name of blanks only is replaced by a fixed one; another name is returned untrimmed.
    return QString::fromStdString(naam).trimmed().isEmpty() ? std::string("Tarvo4") : naam;
}

std::string clsRapportLibAlgemeen::GetAppVersion(int Major, int Minor, int Revision) const
{
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Revision);
}

// Until the clock has passed the whole second it started in by more than
// fCounts seconds; window events wait meanwhile.
void clsRapportLibAlgemeen::Wait(long fCounts) const
{
    using namespace std::chrono;
    // Counting starts at the whole second, so the real wait is up to a second shorter than
    // fCounts: called at 10.7 s with 2, it returns at 12.001 s, after 1.3 s. A negative count is
    // already past and returns at once.
    const auto begin = floor<seconds>(system_clock::now());
    std::this_thread::sleep_until(begin + seconds(fCounts) + milliseconds(1));
}

void* clsRapportLibAlgemeen::GetOrCreateObject(const std::string&, bool& bGelukt) const
{
    bGelukt = false;
    return nullptr;
}
