// Records of the module hand-off with the suite's main program: the request
// (303 bytes) that this module sends and the answer (1003 bytes) that the
// main program sends back. Every field is a length byte followed by the
// field's text in the scrambler's hex form, the rest of the field zero. The
// same code writes and reads both sides, so the stand-in main program of
// tools/ and this module cannot drift apart.
#pragma once

#include <QByteArray>
#include <QString>

class TEvCriptografa;

namespace JXQRegistro {

inline constexpr int kTamanhoPedido = 303;
inline constexpr int kTamanhoResposta = 1003;

// A field of a record: where it starts, how many bytes it takes (length byte
// included) and how many characters its text may keep.
struct TCampo {
  int Inicio;
  int Tamanho;
  int Capacidade;
};

// Request.
inline constexpr TCampo kPedidoHandle{0, 101, 100};
inline constexpr TCampo kPedidoVerificacao{101, 101, 100};
inline constexpr TCampo kPedidoModulo{202, 101, 100};

// Answer.
inline constexpr TCampo kRespLogin{0, 121, 120};
inline constexpr TCampo kRespTexto121{121, 101, 100};
inline constexpr TCampo kRespNome{222, 121, 120};
inline constexpr TCampo kRespTexto343{343, 101, 100};
inline constexpr TCampo kRespDireitos{444, 101, 100};
inline constexpr TCampo kRespTexto545{545, 101, 100};
inline constexpr TCampo kRespVerificacao{646, 101, 100};
inline constexpr TCampo kRespLogado{747, 11, 10};
inline constexpr TCampo kRespCampo758{758, 101, 100};
inline constexpr TCampo kRespPermissao{859, 31, 30};
inline constexpr TCampo kRespDB{890, 12, 11};
inline constexpr TCampo kRespTexto902{902, 101, 100};

// Writes the text, scrambled to its hex form, into the field; a hex form
// longer than the field's room is cut to it.
void Grava(QByteArray& registro, const TCampo& campo, const QString& texto, const TEvCriptografa& cripto);
// Reads the field back to plain text. Only the bytes inside the field and
// inside the record are read (a length byte larger than the field counts as
// the field's room); the text is cut to the field's capacity. *cortado, when
// given, tells whether the field came cut: a length byte beyond the field's
// room, an odd number of hex digits (a character split in two) or a text
// beyond the capacity.
QString Le(const QByteArray& registro, const TCampo& campo, const TEvCriptografa& cripto,
           bool* cortado = nullptr);

// Plain contents of the two records.
struct TPedido {
  QString Handle;
  QString Verificacao;
  QString Modulo;
};

struct TResposta {
  QString Login;
  QString Texto121;
  QString Nome;
  QString Texto343;
  QString Direitos;
  QString Texto545;
  QString Verificacao;
  QString Logado;
  QString Campo758;
  QString Permissao;
  QString DB;
  QString Texto902;
  // Filled by LeResposta: the client-database number did not fit its field
  // (its value is then not the one the main program meant).
  bool DBCortado = false;
};

QByteArray MontaPedido(const TPedido& pedido, const TEvCriptografa& cripto);
TPedido LePedido(const QByteArray& registro, const TEvCriptografa& cripto);
QByteArray MontaResposta(const TResposta& resposta, const TEvCriptografa& cripto);
TResposta LeResposta(const QByteArray& registro, const TEvCriptografa& cripto);

// The challenge of a request: random bytes sent right after the request
// record. The main program proves that it knows the verification key by
// sending, right after the answer record, the keyed digest (HMAC-SHA-256
// under the verification key) of the challenge, the request record and the
// answer record. A process that merely echoes the fields cannot make it.
inline constexpr int kTamanhoDesafio = 32;
inline constexpr int kTamanhoAutenticacao = 32;
QByteArray NovoDesafio();
QByteArray Autenticacao(const QString& chaveVerificacao, const QByteArray& desafio, const QByteArray& pedido,
                        const QByteArray& resposta);
// Constant-time comparison of two digests.
bool MesmaAutenticacao(const QByteArray& a, const QByteArray& b);

}  // namespace JXQRegistro
