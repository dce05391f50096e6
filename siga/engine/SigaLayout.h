// A SIGA layout as data: its file name, checklist entry, the query that feeds
// it and the table of its detail fields (width, format, source). The engine
// (TSigaMotor) owns the envelope: header "0", the record type "1" before the
// fields, the record number after them, and trailer "9".
#pragma once

#include "core/data/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class TFDQuery;
class TFDField;
class TSigaContexto;

// How a field's value becomes its characters. Every field is finally cut or
// blank-filled on the right to its width.
enum class TSigaFormato {
  Texto,        // the value itself
  LimpaTexto,   // cleaned for the court (LimpaTextoTCE)
  QuebraLimpa,  // line breaks removed, then cleaned
  Digitos,      // only the digits ("dd/mm/yyyy" becomes "ddmmyyyy")
  Numero,       // the digits as a number, right-aligned with blanks
  Valor,        // amount in cents, zero-filled, without sign
  Brancos,      // the width in blanks
};

struct TSigaLayout;

// The current row of a layout's query and the run it belongs to.
class TSigaLinha {
 public:
  TSigaLinha(TFDQuery& query, const TSigaContexto& run) : query_(query), run_(run) {}
  QString texto(const QString& field) const;   // AsString, empty for null
  Currency valor(const QString& field) const;  // exact amount, zero for null
  QVariant bruto(const QString& field) const;  // the value as the query gives it
  const TSigaContexto& run() const { return run_; }

  // The columns that the layout's fields read straight, resolved once for
  // this query (null for a field without a column of its own).
  const std::vector<TFDField*>& colunasDe(const TSigaLayout& layout) const;
  // texto() of the column written into a text kept for the row's fields
  // (valid until the next call).
  QStringView textoEm(const TFDField& coluna) const;
  // A column is looked up by name once per query, then kept.
  TFDField& coluna(const QString& field) const;

 private:
  TFDQuery& query_;
  const TSigaContexto& run_;
  mutable QHash<QString, TFDField*> colunas_;
  mutable const void* layoutResolvido_ = nullptr;
  mutable std::vector<TFDField*> colunasLayout_;
  mutable QString rascunho_;
};

struct TSigaCampo {
  QString Conteudo;  // what the field holds, as the court's layout names it
  int Largura = 0;
  TSigaFormato Formato = TSigaFormato::Texto;
  std::function<QString(const TSigaLinha&)> Fonte;      // empty for Brancos
  std::function<Currency(const TSigaLinha&)> Montante;  // the source of a Valor field
  // The column a field of campo() or montante() reads: the record reads it
  // from the row by the column's index, without calling the source.
  QString Coluna;
};

// Field sources for the tables of the layouts.
namespace siga {
TSigaCampo campo(QString conteudo, int largura, TSigaFormato formato, QString coluna);
TSigaCampo constante(QString conteudo, int largura, QString valor);
TSigaCampo calculado(QString conteudo, int largura, TSigaFormato formato,
                     std::function<QString(const TSigaLinha&)> fonte);
TSigaCampo montante(QString conteudo, int largura, QString coluna);
TSigaCampo brancos(QString conteudo, int largura);
TSigaCampo exercicio();  // year of the last day of the month, 4, Numero
TSigaCampo unidade();    // court unit code of the run, 4, Numero
}  // namespace siga

struct TSigaLayout {
  QString Arquivo;  // "Orgao.txt"
  // Builds the query text; named parameters of the run (:DTINI, :DTFIM,
  // :UNIDADE, :EMPRESA, :MES, ...) are bound by the engine.
  std::function<QString(const TSigaContexto&)> Consulta;
  std::vector<TSigaCampo> Campos;  // between the record type and the record number
  int RegistrosPorParte = 0;       // > 0: numbered parts "<base>_<n>.txt"
  // Called for each row before the fields are written (court chart lookups).
  std::function<void(const TSigaLinha&)> AntesDoRegistro;
  // A row for which it answers true writes no record and counts for nothing.
  std::function<bool(const TSigaLinha&)> Pula;
  // A file of bare lines: no header, no trailer, no record type and no
  // record number (the court's register of inspectors).
  bool SemEnvelope = false;
};

// The text without its control characters (CR, LF, tab, the other C0 and
// C1 codes, DEL and the Unicode line and paragraph separators). Every text
// field of a record loses them before its format and width apply: a line
// break inside a history would split the record in the fixed-width file.
QString SemCaracteresDeControle(QStringView texto);
// The characters of one field.
QString FormataCampoSiga(const TSigaCampo& campo, const TSigaLinha& linha);
// "1" + fields + record number in 10.
QString MontaRegistro(const TSigaLayout& layout, const TSigaLinha& linha, int contReg);
// Length of a detail record of the layout (record type and number included).
int TamanhoRegistro(const TSigaLayout& layout);
