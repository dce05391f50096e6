// TDigitacaoComplementar: the logic of the window "Digitação Complementar"
// (TfrmDigitacaoComplementar): the eleven amounts that no table of the suite
// holds (seven of the statement of remainders to pay against financial
// availability, art. 42 of the LRF, and four of annex 16, the funded internal
// debt), kept as one document of the XMLFORFILES store of Tdm.
//
// Form of the document METADADOS_BA.xml. The earlier program wrote it as the
// XML of a memory table of another data-access library; only this program
// reads and writes it, so it is kept as a client-dataset XML packet
// (DATAPACKET / METADATA / ROWDATA, core/data/DataPacket.h) with one row and
// the eleven fields below as currency fields ("r8" with SUBTYPE "Money",
// whose values are written and read as exact decimal text, four decimals):
//
//   <DATAPACKET Version="2.0"><METADATA><FIELDS>
//     <FIELD attrname="FCONSIG_RET" fieldtype="r8" SUBTYPE="Money"/> ...
//   </FIELDS><PARAMS/></METADATA>
//   <ROWDATA><ROW FCONSIG_RET="1234.5" ... /></ROWDATA></DATAPACKET>
//
// Reading matches the fields by name: a field missing from the document (a
// document of an earlier version) or a null value reads as 0; a field of an
// unknown name is ignored. The row is found by its name in any case
// ("METADADOS_BA.xml" as the suite writes it, "METADADOS_BA.XML" as the
// document store of this program does); a new one takes the store's name.
#pragma once

#include "core/data/Currency.h"

#include <QString>
#include <array>
#include <optional>

class Tdm;

class TDigitacaoComplementar {
 public:
  static constexpr int kCampos = 11;
  using TValores = std::array<Currency, kCampos>;

  struct TCampo {
    const char* Campo;   // field of the document
    const char* Rotulo;  // label in the window
    const char* Edit;    // name of the edit box
  };
  static const std::array<TCampo, kCampos>& Campos();
  // The first seven belong to the art. 42 statement, the last four to annex 16.
  static constexpr int kCamposArt42 = 7;

  static constexpr const char* kDocumento = "METADADOS_BA.xml";
  static constexpr const char* kMsgSalvo = "Informação Salva!";

  explicit TDigitacaoComplementar(Tdm& dm);

  // The path the store is given: the data folder of the installation and
  // the document's name (the store keeps the name only).
  QString Arquivo() const;

  // Reads the document. Without a document the amounts are all zero and the
  // result is true. A document that cannot be read leaves zeros, fills erro
  // with the reason and returns false.
  bool Carrega(TValores& valores, QString& erro);

  // Stores the amounts. A negative amount is refused (erro names its field)
  // and nothing is stored: the statement subtracts nothing, and a zero in its
  // place would hide a typing error. False with erro filled when the store
  // could not keep them; the document stored before then stays as it was.
  // The row already stored under the document's name, in whatever case the
  // suite wrote it, is replaced; a second row is never added.
  bool Grava(const TValores& valores, QString& erro);
  // The index of the first negative amount, -1 when none.
  static int PrimeiroNegativo(const TValores& valores);
  static QString MsgNegativo(int campo);

  // The amount as the window shows it: thousands with ".", decimals with
  // ",", at least two and at most four decimals ("1.234,50", "0,1234").
  static QString FormataValor(Currency v);
  // What the accountant typed: "1.234,56", "1234,56", "1234.56", "R$ 10";
  // empty is 0. Without a comma, dots followed by groups of exactly three
  // digits are thousands ("1.234" is 1234), otherwise a single dot is the
  // decimal point. Nothing for a text that is not an amount.
  static std::optional<Currency> LeValor(const QString& texto);

 private:
  Tdm& FDm;
};
