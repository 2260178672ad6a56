/*
 * Pairs run-time error numbers with Dutch texts and turns a caught exception into an Err. From
 * tests the concrete type through a chain of casts, and Numbered gets its text from TextOf.
 * Numbers that TextOf does not list go to ado::ErrorText.
 */
#include "frame/Err.h"

#include "platform/ado/Error.h"

#include <filesystem>
#include <new>
#include <typeinfo>
#include <variant>

namespace {

std::string TextOf(long number)
{
    switch (number) {
    case Err::kInvalidCall: return "Ongeldige procedure-aanroep of ongeldig argument";
    case Err::kOutOfMemory: return "Onvoldoende geheugen";
    case Err::kSubscriptOutOfRange: return "Subscript valt buiten het bereik";
    case Err::kTypeMismatch: return "Typen komen niet overeen";
    case Err::kFileAccess: return "Fout in pad/bestandstoegang";
    case Err::kObjectNotSet: return "Objectvariabele of blokvariabele With is niet ingesteld";
    default: return ado::ErrorText(number);
    }
}

}  // namespace

Err::Err(long number, const std::string& description, std::string source)
    : std::runtime_error(description), number_(number), source_(std::move(source))
{
}

Err Err::Numbered(long number, std::string source)
{
    return Err(number, TextOf(number), std::move(source));
}

Err Err::From(const std::exception& exception)
{
    if (const auto* err = dynamic_cast<const Err*>(&exception)) return *err;
    if (const auto* data = dynamic_cast<const ado::Error*>(&exception))
        return Err(data->Number(), data->Description(), data->Source());
    // The errors built from here on carry no source, so Source() is empty.
    if (dynamic_cast<const std::bad_alloc*>(&exception)) return Numbered(kOutOfMemory);
    if (dynamic_cast<const std::out_of_range*>(&exception)) return Numbered(kSubscriptOutOfRange);
    // std::bad_variant_access does not derive from std::bad_cast, so both are tested.
    if (dynamic_cast<const std::bad_variant_access*>(&exception) ||
        dynamic_cast<const std::bad_cast*>(&exception))
        return Numbered(kTypeMismatch);
    if (dynamic_cast<const std::filesystem::filesystem_error*>(&exception))
        return Err(kFileAccess, TextOf(kFileAccess) + ": " + exception.what());
    // Whatever is left, a plain std::runtime_error included, gets number 5 but keeps its own
    // message instead of the text for 5.
    return Err(kInvalidCall, exception.what());
}
