// The PCASP engine's MSC and pick-list slots: what the engine hands to them
// of its own state, revenue state, levels and exercise.
#include <gtest/gtest.h>

#include <QApplication>

#include "chart/states/Estados.h"
#include "chart/uTPCASP.h"
#include "chart/uTPCASPCompFR.h"
#include "core/services/EConvertError.h"

namespace {

// One client record and a state row whose tables are the state's own.
class DadosDoEstado : public IPCASPDataAccess {
 public:
  TDataPacket RetornaDados(const QString& sql, const QVariantMap&) override {
    return umValor(sql.contains(u"count") ? QVariant(1) : QVariant(QStringLiteral("S")));
  }
  TDataPacket RetornaDadosPCASP(const QString&, const QVariantMap&) override {
    TDataPacket p;
    TPacketRow r;
    for (const char* c : {"UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO"}) {
      TFieldDef d;
      d.Name = QString::fromLatin1(c);
      p.fields.append(d);
      r.values.append(QStringLiteral("N"));
      r.present.append(true);
    }
    p.rows.append(r);
    return p;
  }
  void Desconecta() override {}

 private:
  static TDataPacket umValor(const QVariant& v) {
    TDataPacket p;
    TFieldDef d;
    d.Name = QStringLiteral("V");
    p.fields.append(d);
    TPacketRow r;
    r.values.append(v);
    r.present.append(true);
    p.rows.append(r);
    return p;
  }
};

QString msc(TPCASP& motor, int tipo, const QString& modo) {
  QVariant r = QStringLiteral("antes");
  motor.CamposInformacaoMSC(tipo, modo, r);
  return r.toString();
}

TEST(MotorMSC, AJuncaoDaReceitaSegueOEstadoEOsNiveis) {
  RegistraConjuntosContaCorrenteEstados();
  auto dados = std::make_shared<DadosDoEstado>();
  // MS has 10 levels from 2021: the branch on the tenth character.
  TPCASP ms("MS", "2021", dados, 0);
  EXPECT_TRUE(msc(ms, 6, "L").contains("substring(a.codre from 10 for 1) <> ''"));
  // PB follows its own revenue tables: the court's deductions at 8 levels.
  TPCASP pb("PB", "2020", dados, 0);
  EXPECT_TRUE(msc(pb, 6, "L").contains("FROM RECORC_DEDUCOES Z WHERE Z.COD_TCE = A.CODRE"));
  // PA has 9 levels: ten characters before the suffix.
  TPCASP pa("PA", "2023", dados, 0);
  EXPECT_TRUE(msc(pa, 6, "L").contains("ELSE  substring(A.CODRE from 1 for 10)||'00' END"));
  // Before 2018 a 7-level state has no revenue rule.
  TPCASP go("GO", "2017", dados, 0);
  EXPECT_EQ(msc(go, 6, "L"), " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ");

  QVariant r = QStringLiteral("antes");
  TPCASP porTipo("BA", "2021", dados, 0);
  porTipo.CamposInformacaoMSCTipoEntidade(1, "S", r);
  EXPECT_EQ(r.toString(), "antes");
}

TEST(MotorMSC, OsCodigosComplementaresSeguemOExercicioEOEstado) {
  static int argc = 1;
  static char nome[] = "teste";
  static char* argv[] = {nome, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  auto dados = std::make_shared<DadosDoEstado>();
  TListaTextos lista;
  TPCASP ms("MS", "2024", dados, 0);
  EXPECT_TRUE(ms.CarregaCompFRSTN(&lista, "1.500.0000", "R", "", "1.9.2.2.99.0.1", 8));
  EXPECT_EQ(lista.Strings, QStringList({"0", "1111", "1121", "1002", "1010", "2111", "2121"}));
  TComboValores combo;
  EXPECT_TRUE(ms.CarregaCompFRSTNFonte(&combo, "1.500.0000", 0));
  EXPECT_EQ(combo.Values(), QStringList({"0", "1010", "1001", "1002"}));
}

}  // namespace
