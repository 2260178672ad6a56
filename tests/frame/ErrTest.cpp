/*
 * Checks the number, text and source an Err carries, and how Err::From derives number and text
 * from exceptions of the data layer and the standard library.
 */
#include "frame/Err.h"

#include "platform/ado/Error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <variant>

TEST(Err, KeepsNumberTextAndSource)
{
    const Err err(91, "Objectvariabele niet ingesteld", "clsINI.Variable");
    EXPECT_EQ(err.Number(), 91);
    EXPECT_EQ(err.Description(), "Objectvariabele niet ingesteld");
    EXPECT_EQ(err.Source(), "clsINI.Variable");
}

TEST(Err, ADataLayerErrorKeepsItsNumberAndText)
{
    const Err err = Err::From(ado::Error(ado::err::kTableNotFound, "Tabel INI niet gevonden"));
    EXPECT_EQ(err.Number(), ado::err::kTableNotFound);
    EXPECT_EQ(err.Description(), "Tabel INI niet gevonden");
}

TEST(Err, StandardExceptionsBecomeTheNearestRunTimeError)
{
    EXPECT_EQ(Err::From(std::bad_alloc()).Number(), Err::kOutOfMemory);
    EXPECT_EQ(Err::From(std::out_of_range("vector")).Number(), Err::kSubscriptOutOfRange);
    // The exception's own text, "vector", gives way to the fixed message for this number.
    EXPECT_EQ(Err::From(std::out_of_range("vector")).Description(), "Subscript valt buiten het bereik");
    EXPECT_EQ(Err::From(std::bad_variant_access()).Number(), Err::kTypeMismatch);
    EXPECT_EQ(Err::From(std::filesystem::filesystem_error("kopie", std::error_code())).Number(), Err::kFileAccess);
    // An exception without a closer match falls back to kInvalidCall but keeps its own text, so
    // the cause can still be read.
    const Err other = Err::From(std::runtime_error("iets anders"));
    EXPECT_EQ(other.Number(), Err::kInvalidCall);
    EXPECT_EQ(other.Description(), "iets anders");
}
