// TMontaFiltroBal: the scope condition of the year-end reports. The scope is
// either the one recorded when the journal was closed (table FINAL: its type,
// binding group or code, entity or entity group, closing date) or one chosen
// in a report window (one entity, one group of entities, or all). The result
// is a condition to append to the caller's query: fixed program text with
// every code and date bound as a parameter (names beginning with "FB_").
#pragma once

#include "core/services/FiltrosSQL.h"

#include <QDate>
#include <QString>
#include <memory>

class TFDConnection;

class iMontaFiltroBal {
 public:
  virtual ~iMontaFiltroBal() = default;
  // True: the scope given through the setters; false: the closing record.
  virtual void SetFiltroDifFinalizacao(bool Value) = 0;
  virtual void SetFiltroDifFinalizacaoEmpresa(const QString& Value) = 0;
  virtual void SetFiltroDifFinalizacaoGrupo(const QString& Value) = 0;
  // The closing date of the chosen scope: "mm/dd/yyyy", "dd.mm.yyyy" or
  // empty; any other text raises EConvertError.
  virtual void SetFiltroDifFinalizacaoDtFim(const QString& Value) = 0;
  virtual void SetConexao(TFDConnection* Value) = 0;
  // A, B, C: aliases of the tables that hold VINGRUPO, VINCODIGO and
  // EMPRESA; WHERE: open with " WHERE " (else " AND "); DATA: the date
  // column compared with the closing date, empty for none. Aliases and the
  // date column are program text (identifiers only). Empty when there is no
  // condition.
  virtual TFiltroSQL MontaFiltroBal(const QString& A, const QString& B, const QString& C, bool WHERE,
                                    const QString& DATA) = 0;
  // The last MontaFiltroBal met a group without entities; its condition
  // then selects nothing.
  virtual bool GrupoSemEntidades() const = 0;
};

class TMontaFiltroBal : public iMontaFiltroBal {
 public:
  static std::shared_ptr<iMontaFiltroBal> New();

  // Scope types of the closing record.
  enum TTipoFinalizacao {
    Consolidado = 1,
    AdmDireta = 2,
    AdmIndireta = 3,
    Vinculo = 4,
    Entidade = 5,
    GrupoEntidades = 6
  };

  void SetFiltroDifFinalizacao(bool Value) override { FFiltroDifFinalizacao = Value; }
  void SetFiltroDifFinalizacaoEmpresa(const QString& Value) override { FFiltroDifFinalizacaoEmpresa = Value; }
  void SetFiltroDifFinalizacaoGrupo(const QString& Value) override { FFiltroDifFinalizacaoGrupo = Value; }
  void SetFiltroDifFinalizacaoDtFim(const QString& Value) override;
  void SetConexao(TFDConnection* Value) override { FConexao = Value; }
  TFiltroSQL MontaFiltroBal(const QString& A, const QString& B, const QString& C, bool WHERE,
                            const QString& DATA) override;
  bool GrupoSemEntidades() const override { return FGrupoVazio; }

  static const QString& MsgSemFinalizacao();

 private:
  // (C.EMPRESA = :FB_EMP_0 OR ...) over the group's members; a group
  // without members gives a condition that holds for no row.
  TFiltroSQL MontaFiltroGrupo(const QString& prefixo, int grupo);
  bool leFinalizacao();
  int exercicio();

  bool FFiltroDifFinalizacao = false;
  QString FFiltroDifFinalizacaoEmpresa;
  QString FFiltroDifFinalizacaoGrupo;
  QDate FFiltroDifFinalizacaoDtFim;
  int FVarTipoB = 0;
  QString FVarVinPre, FVarVinCod, FVarEntidade;
  QDate FVarData;
  TFDConnection* FConexao = nullptr;
  bool FGrupoVazio = false;
};

// A typed entity or group code as a whole number; raises EConvertError for
// anything but digits.
int CodigoInteiro(const QString& texto, const QString& oque);
