// TdmPCASP (global dmPCASP): the PCASP data module, created third at
// start-up. It turns budget codes into account filters of the court's chart
// (RETORNA_FILTRO_PCASP), gates the schema versions (TABDEF_OK_PCASP) and
// answers two installation questions (Usa_Fonro, AtivaNivelDetalha). It
// holds no engine of its own: it asks the main data module's PCASP_OBJ, and
// works on the main data module's connections (the global dm). It writes
// nothing.
#pragma once

#include <QObject>
#include <QString>

class TCadCli;

class TdmPCASP : public QObject {
 public:
  explicit TdmPCASP(QObject* parent = nullptr) : QObject(parent) { setObjectName(QStringLiteral("dmPCASP")); }

  TCadCli* Get_CadCli() const;

  // The installation works with resource destination codes (table FONRO).
  bool Usa_Fonro();
  // The sheet's expense must be detailed (Mato Grosso only).
  bool AtivaNivelDetalha(const QString& varFicha);
  // The exercise database and the PCASP database are recent enough; MSG
  // asks for the explanatory messages. The caller ends the module on false.
  bool TABDEF_OK_PCASP(bool MSG);
  // The account filter of a revenue ("R", tpfiltro "V" or "C") or expense
  // ("D", tpfiltro "ED", "EC", "DD", "CD") code, with the placeholder
  // "/*CONTA*/" for the caller's column. Any error: empty, with a message.
  QString RETORNA_FILTRO_PCASP(const QString& Tipo, const QString& tpfiltro, const QString& Codigo,
                               const QString& _FichaReceitaDedutora);

  // Pieces of RETORNA_FILTRO_PCASP that depend only on their arguments.
  static int TamanhoCodigoReceita(bool estrutura2018, int niveis);
  static QString ChaveDespesa(const QString& estado, const QString& codigo);
  // The revenue filter of a tabreceita row already read: the special case of
  // the deductions of 1321.04 from 2023, the row's filter, or a LIKE on its
  // account (quotes in it doubled).
  static QString FiltroReceita(int ano, const QString& codigo, const QString& fichaDedutora,
                               const QString& filtro, const QString& conta, bool variacao);

  static constexpr int kScriptMinimo = 18618;
  static constexpr int kVersaoEventosMinima = 2623;
};

// Classless twin of TdmPCASP::Get_CadCli.
TCadCli* Get_CadCli();
