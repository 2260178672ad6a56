#pragma once
// One statement on a server connection (OdbcEngine): SQL text prepared or run
// at once, every value bound as a parameter, result columns described in the
// layer's own terms and their values read. Texts travel as UTF-16, so they
// arrive unchanged whatever the process's locale. A failure throws the
// driver's diagnostics through the engine, which keeps them in the
// connection's error list.

#include "platform/ado/RowStore.h"
#include "platform/ado/Variant.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ado {

class OdbcEngine;

class OdbcStatement {
public:
    explicit OdbcStatement(OdbcEngine& engine);
    ~OdbcStatement();
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    void Prepare(const std::string& sql);
    // Runs the prepared statement, or `sql` directly.
    void Execute(const std::string& sql = {});
    // The values for the "?" marks; `kinds` tells the column type a Null
    // stands for.
    void BindAll(const std::vector<Variant>& values, const std::vector<ColumnKind>& kinds = {});

    int Columns();
    long RowCount();
    bool Fetch();
    void CloseCursor();
    // Columns and values count from 1, as the driver counts them.
    ColumnInfo Describe(int column);
    std::optional<std::string> Text(int column);
    Variant Value(int column, ColumnKind kind);

    static std::u16string Wide(std::string_view text);
    static std::string Narrow(const char16_t* text, std::size_t length);

private:
    struct Parameter;

    void Check(short rc);
    std::string Attribute(int column, unsigned short field);
    Variant Binary(int column);
    void Bind(unsigned short index, const Variant& value, ColumnKind kind);

    OdbcEngine& engine_;
    void* handle_ = nullptr;
    std::vector<std::unique_ptr<Parameter>> parameters_;
};

}  // namespace ado
