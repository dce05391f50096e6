// The PCASP data module's account filters: the code keys and the revenue
// filter of a row of the reference tables.
#include "chart/TdmPCASP.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

TEST(FiltroPCASP, ChaveDaDespesaPorEstado) {
  EXPECT_EQ(TdmPCASP::ChaveDespesa("BA", "3.3.90.30.01"), "3390300100");
  EXPECT_EQ(TdmPCASP::ChaveDespesa("BA", "3.3.90.30.01.05"), "3390300100");
  EXPECT_EQ(TdmPCASP::ChaveDespesa("RS", "3.3.90.30.01.05"),
            "339030010"
            "5");
  EXPECT_EQ(TdmPCASP::ChaveDespesa("mt", "3.3.90.30.01"),
            "3390300"
            "1");
}

TEST(FiltroPCASP, TamanhoDoCodigoDaReceita) {
  EXPECT_EQ(TdmPCASP::TamanhoCodigoReceita(true, 10), 12);
  EXPECT_EQ(TdmPCASP::TamanhoCodigoReceita(true, 8), 8);
  EXPECT_EQ(TdmPCASP::TamanhoCodigoReceita(false, 11), 16);
  EXPECT_EQ(TdmPCASP::TamanhoCodigoReceita(false, 8), 10);
  EXPECT_EQ(TdmPCASP::TamanhoCodigoReceita(false, 7), 8);
}

TEST(FiltroPCASP, ReceitaDaLinha) {
  // The deductions of 1321.04 from 2023 do not look at the row.
  EXPECT_EQ(TdmPCASP::FiltroReceita(2023, "1321.04.1.1", "9910.1", "/*CONTA*/ = '1'", "2", true),
            " /*CONTA*/ LIKE '46511%' ");
  EXPECT_EQ(TdmPCASP::FiltroReceita(2022, "1321.04.1.1", "9910.1", "/*CONTA*/ = '1'", "2", true),
            "/*CONTA*/ = '1'");
  EXPECT_EQ(TdmPCASP::FiltroReceita(2023, "1321.04.1.1", "9910.1", "", "6211", false),
            "/*CONTA*/ LIKE '6211' ");
  EXPECT_EQ(TdmPCASP::FiltroReceita(2023, "1112", "", " ", "45'1", true), "/*CONTA*/ LIKE '45''1' ");
  EXPECT_EQ(TdmPCASP::FiltroReceita(2023, "1112", "", "", "", true), "");
}

}  // namespace
