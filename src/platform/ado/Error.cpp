/*
 * Builds the data layer's exceptions and supplies the Dutch text for its own error numbers. Raise
 * with a number alone takes the text from TextOf, as ErrorText does without throwing; Raise with a
 * description uses the caller's words.
 */
#include "platform/ado/Error.h"

namespace ado {

// The description lives in the runtime_error base, where Description() reads it back through
// what().
Error::Error(long number, const std::string& description, std::string source)
    : std::runtime_error(description), number_(number), source_(std::move(source))
{
}

namespace {

// Syntax errors, missing tables, integrity violations and general provider failures have no case
// here and would read "Onbekende fout", so they should be raised with a description of their own.
// A new number in Error.h needs a case here if it is to be raised alone.
const char* TextOf(long number)
{
    switch (number) {
    case err::kOverflow: return "Overloop";
    case err::kTypeMismatch: return "Typen komen niet overeen";
    case err::kInvalidUseOfNull: return "Ongeldig gebruik van Null";
    case err::kInvalidArgument:
        return "De argumenten zijn van het verkeerde type, vallen buiten het toegestane bereik "
               "of zijn strijdig met elkaar.";
    case err::kNoCurrentRecord:
        return "BOF of EOF is waar, of de huidige record is verwijderd. Voor de gevraagde "
               "bewerking is een huidige record vereist.";
    case err::kIllegalOperation: return "De bewerking is in deze context niet toegestaan.";
    case err::kFeatureNotAvailable:
        return "De huidige recordset ondersteunt het bijwerken niet. Dit kan een beperking "
               "zijn van de provider of van het geselecteerde vergrendelingstype.";
    case err::kItemNotFound:
        return "Kan het item niet vinden in de verzameling die overeenkomt met de gevraagde "
               "naam of het gevraagde rangnummer.";
    case err::kObjectClosed: return "De bewerking is niet toegestaan als het object is gesloten.";
    case err::kObjectOpen: return "De bewerking is niet toegestaan als het object is geopend.";
    case err::kRowNotFound:
        return "Kan de rij niet vinden om bij te werken. Sommige waarden zijn mogelijk gewijzigd "
               "sinds de rij het laatst is gelezen.";
    case err::kMultipleStepError:
        return "Bewerking in meerdere stappen heeft fouten gegenereerd. Controleer de status "
               "van elke afzonderlijke waarde.";
    case err::kOperationCancelled: return "De bewerking is geannuleerd.";
    default: return "Onbekende fout";
    }
}

}  // namespace

std::string ErrorText(long number) { return TextOf(number); }

void Raise(long number) { throw Error(number, TextOf(number)); }

void Raise(long number, const std::string& description) { throw Error(number, description); }

}  // namespace ado
