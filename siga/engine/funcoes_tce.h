// Field formatters of the SIGA records and the small accounting questions the
// SIGA layouts and some reports ask (unit funcoes_tce).
//
// Every writer of every exercise's generator builds the fields of its detail
// records with these routines: BrancosDireita(width, inner(value, width)) is
// the usual shape, the inner formatter producing the content and
// BrancosDireita guaranteeing exactly width characters. Their padding,
// cutting and sign rules are therefore part of the court's file layout and
// must not be "improved": a field one character off moves every field after
// it.
//
// Texts are QString here; the files are Windows-1252 and are converted at the
// file edge (core/data/Win1252.h). Numbers in texts follow the Brazilian
// settings the suite runs with: decimal comma, dates "dd/mm/yyyy".
//
// The formatters do not validate: a value the number or date conversion
// rejects raises EConvertError to the caller, as the writers only pass
// values they formatted themselves. The database routines (funcoes_tce_
// consultas.cpp) receive the exercise connection and let its errors through.
#pragma once

#include "core/data/Currency.h"
#include "core/services/EConvertError.h"

#include <QDate>
#include <QList>
#include <QString>
#include <exception>
#include <string>

class TFDConnection;

namespace funcoes_tce {

// --- Field formatters -------------------------------------------------------

// The text left-aligned: its first width characters, blanks appended up to
// width. Always exactly width characters.
QString BrancosDireita(int width, const QString& text);
// The text right-aligned: blanks prepended up to width; a longer text keeps its
// FIRST width characters.
QString BrancosEsquerda(int width, const QString& text);
// The digits of the text as a number (leading zeros dropped), right-aligned in
// width; a text without digits gives width blanks.
QString NumeroBrancosEsquerda(const QString& text, int width);
// Unsigned zero-filled amount of exactly width characters. The text is the
// amount with two decimals ("1.234,56" or "1234,56"); a negative amount is
// written as its absolute value with at most width - 1 digits.
QString ValorZerosSemSinal(const QString& text, int width);
QString ValorZerosSemSinal(Currency value, int width);
// Signed zero-filled amount: the sign takes the first position; never cut.
QString ValorZerosComSinal(const QString& text, int width);
QString ValorZerosComSinal(Currency value, int width);
// "ddmmyyyy"; the empty text for the zero date (30/12/1899) or an empty date.
QString DataSemBarras(const QDate& date);
// Generic formatter by kind: "S", "N", "ZeroADireita", "V", "D", "DSBarra",
// "CPFSemPontos"; any other kind gives the value without CR LF, cut to width.
// The kind is compared exactly (case-sensitive).
QString FormataCampo(const QString& kind, const QString& value, int width);
// Free text (names, descriptions, histories) cleaned for the court.
QString LimpaTextoTCE(const QString& text);
// The cleaned text appended to destino, without a text of its own; with
// semQuebras the line breaks go first (RemoveQuebraLinha, then the cleaning).
void AcrescentaLimpoTCE(QString& destino, QStringView text, bool semQuebras);
// Only the characters "0" to "9" of the text, in order.
QString ExtraiDigitos(const QString& text);
// The text without any CR or LF.
QString RemoveQuebraLinha(const QString& text);
// True when the digits of the text form a valid CPF (11) or CNPJ (14).
bool ValidaCPFCNPJ(const QString& text);

// --- Dates and names --------------------------------------------------------

// The number of the last day of the month (28 to 31). A month outside 1..12
// raises EConvertError.
int RetornaUltimoDiaMes(int month, int year);
// "Janeiro" .. "Dezembro" for "1" .. "12"; the empty text for any other
// number; EConvertError for a text that is not an integer.
QString MesPorExtenso(const QString& month);

// --- Database questions (exercise database) ---------------------------------

// An information the user must read before the caller's action ends: the
// window shows Mensagem() (information icon, OK) and ends its action without
// any further message.
class EInformacaoTCE : public std::exception {
 public:
  explicit EInformacaoTCE(QString mensagem)
      : mensagem_(std::move(mensagem)), utf8_(mensagem_.toStdString()) {}
  const char* what() const noexcept override { return utf8_.c_str(); }
  const QString& Mensagem() const { return mensagem_; }

 private:
  QString mensagem_;
  std::string utf8_;
};

// The entities of an entity group, in the order the rows come. A blank group
// raises EInformacaoTCE "Informe o Grupo de Entidades!"; a group without
// entities "Não há entidades relacionadas para o Grupo de Entidades: <grupo>".
QList<int> RetornaEntidadesGrupoLista(TFDConnection& conexao, const QString& grupo);
// The same as an SQL list "IN (3,7)" for the report queries that expect it;
// it holds only whole numbers read from the database.
QString RetornaEntidadesGrupo(TFDConnection& conexao, const QString& grupo);

// The balance of the last CalculaSaldoAnterior call (credit minus debit); the
// withholdings report reads it after the call. UI thread only.
extern Currency SaldoAnteriorTCE;
// Opening balance (entries of kind IE = 1, credit minus debit) of the court
// account for the entity; also kept in SaldoAnteriorTCE. Zero when either
// argument is blank or there is no entry.
Currency CalculaSaldoAnterior(TFDConnection& conexao, const QString& conta, const QString& entidade);
// EXTRA.BALCO_TCE of a non-budget account; empty for a blank account or no row.
QString RetornaBalcoTCEExtra(TFDConnection& conexao, const QString& extra);
// Debit and credit totals of the non-budget account's court movement (IE 5 to
// 32) between the two dates inclusive. With a blank account the out values
// are left untouched.
void RetornaMovimentoExtra(TFDConnection& conexao, Currency& debito, Currency& credito,
                           const QDate& dataInicial, const QDate& dataFinal, const QString& extra);

}  // namespace funcoes_tce
