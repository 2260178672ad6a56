// The text box bound to a recordset column through the recordset helpers of
// the utilities, which reach it by its property names.
#include "QebCntrl/LongTextCntrl.h"
#include "QebCntrl/TextCntrl.h"
#include "QebFunc/ADO.h"
#include "QebFunc/ADOControls.h"
#include "support/TestDatabase.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace QebCntrl;
using testing_support::TestDatabase;

TEST(BoundTextCntrlTest, ShowsFiltersAndWritesItsColumn)
{
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    TestDatabase db({"CREATE TABLE Element (ID LONG PRIMARY KEY, sCode TEXT(10), dPrijs DOUBLE)",
                     "INSERT INTO Element VALUES (1, 'dak', 12.5)", "INSERT INTO Element VALUES (2, 'gevel', NULL)"});
    auto rs = ADO::DataSet(db.Connection(), "SELECT * FROM Element ORDER BY ID", ado::adOpenDynamic,
                           ado::adLockOptimistic);
    TextCntrl prijs;
    prijs.SetDataType(dtFloat);
    prijs.SetMax(1e6);
    prijs.SetDataField("dPrijs");
    TextCntrl code;
    code.SetDataField("sCode");
    LongTextCntrl notitie;  // not one of the bound kinds
    notitie.SetDataField("sCode");

    ADO::UpdateControls(rs.get(), {&prijs, &code, &notitie});
    EXPECT_DOUBLE_EQ(prijs.Value(), 12.5);
    EXPECT_EQ(code.Text(), "dak");
    EXPECT_EQ(notitie.Text(), "");

    // A Null number does not keep the old number: the box shows what a
    // number box shows for an empty text.
    ADO::UpdateControls(rs.get(), {&prijs}, "ID = 2");
    EXPECT_EQ(prijs.Value(), 0.0);

    code.SetText("  >=g  ");
    EXPECT_EQ(ADO::Filter(*rs, {&code, &notitie}), "(sCode >= 'g')");

    prijs.SetText("7,25");
    code.SetText("goot");
    ADO::UpdateRecord(rs.get(), {&prijs, &code}, "ID = 1");
    auto check = ADO::DataSet(db.Connection(), "SELECT * FROM Element WHERE ID = 1");
    EXPECT_DOUBLE_EQ(check->Fields("dPrijs").Value().ToDouble(), 7.25);
    EXPECT_EQ(check->Fields("sCode").Value().ToText(), "goot");
    QLocale::setDefault(QLocale::system());
}
