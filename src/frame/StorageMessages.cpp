/*
 * Turns the cause and place of a storage failure into a Dutch sentence for the user. Text holds
 * the sentence for each cause. CauseText reaches it from a system error code, and Install hands it
 * to the data layer, so a cause reads the same by either route. KindText supplies the noun for a
 * path that is no file, both to Text and to the two builders for such paths.
 */
#include "frame/StorageMessages.h"

namespace StorageMessages {

using ado::StorageFailure::Cause;
using ado::StorageFailure::Kind;

std::string Text(const ado::StorageFailure::Failure& failure)
{
    const std::string& place = failure.place;
    // There is no default: a cause without a case drops out of the switch and gives an empty
    // message, so a new Cause needs its own line here.
    switch (failure.cause) {
    case Cause::DiskFull: return "De schijf is vol: er is geen ruimte meer in de map '" + place + "'.";
    case Cause::FileTooLarge: return "Het bestand wordt te groot voor de schijf van de map '" + place + "'.";
    case Cause::ReadOnlyDisk: return "De map '" + place + "' staat op een schijf waarop niet kan worden geschreven.";
    case Cause::FolderMissing: return "De map '" + place + "' bestaat niet (meer).";
    case Cause::FolderIsAFile: return "Op de plaats van de map '" + place + "' staat een bestand in plaats van een map.";
    case Cause::FolderNotWritable: return "U heeft geen schrijfrechten op de map '" + place + "'.";
    case Cause::FileRemoved: return "Het bestand '" + place + "' is verwijderd of verplaatst terwijl het open was.";
    case Cause::FileNotWritable: return "U heeft geen schrijfrechten op het bestand '" + place + "'.";
    case Cause::FileOpenedToRead: return "Het bestand '" + place + "' is alleen geopend om te lezen.";
    case Cause::DiskError: return "Fout bij het lezen of schrijven van het bestand '" + place + "' op de schijf.";
    // The one cause that reads failure.kind; the others use only the place.
    case Cause::NotAFile:
        return "Kan het bestand '" + place + "' niet openen: het is " + KindText(failure.kind) + ", geen bestand.";
    case Cause::NotADatabase:
        return "Het bestand '" + place + "' is geen database: de inhoud is van een ander soort bestand.";
    case Cause::Damaged:
        return "Het bestand '" + place + "' is beschadigd: de gegevens erin kunnen niet worden gelezen.";
    }
    return {};
}

std::optional<std::string> CauseText(int code, const std::string& folder)
{
    const auto cause = ado::StorageFailure::CauseOf(code);
    if (!cause) return std::nullopt;
    return Text({*cause, folder});
}

std::string KindText(Kind kind)
{
    switch (kind) {
    case Kind::Folder: return "een map";
    case Kind::Pipe: return "een named pipe (FIFO)";
    case Kind::Socket: return "een socket";
    case Kind::Device: return "een apparaat";
    }
    return {};
}

std::string NotAFileText(const std::string& path, Kind kind)
{
    return "'" + path + "' is " + KindText(kind) + ", geen bestand.";
}

std::string TargetNotAFileText(const std::string& path, Kind kind)
{
    // The two \r leave a blank line between what failed and the reason after MELDING.
    return "Kan het doelbestand niet verwijderen!\r\rMELDING : '" + path + "' is " + KindText(kind) +
           ", geen bestand: kies een andere naam.";
}

void Install() { ado::StorageFailure::SetWording(Text); }

}  // namespace StorageMessages
