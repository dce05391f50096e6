// Field packing of the hand-off records (see JXQRegistro.h).
#include "app/JXQRegistro.h"

#include "core/ui/TEvCriptografa.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <algorithm>

namespace JXQRegistro {

// Packs and unpacks the fixed-position fields of the hand-off request and answer, and makes the
// random challenge and the keyed digest that go with them. Grava and Le each handle one field
// through the scrambler; the functions for whole records call them once per field, with the
// positions from the header. Writer and reader must use the same field constants and matching
// scramblers, or the texts come back wrong. No state is kept between calls.
void Grava(QByteArray& registro, const TCampo& campo, const QString& texto, const TEvCriptografa& cripto) {
  if (registro.size() < campo.Inicio + campo.Tamanho) registro.resize(campo.Inicio + campo.Tamanho, '\0');
  // The hex form has only the digits 0-9 and A-F, so Latin-1 is exact here.
  const QByteArray hex = cripto.TextToCriptoHex(texto).toLatin1().left(campo.Tamanho - 1);
  // The pointer is taken only after the resize, which may move the buffer.
  char* base = registro.data() + campo.Inicio;
  std::fill(base, base + campo.Tamanho, '\0');
  // The length counts hex digits, not characters, and must fit one byte: the widest field takes
  // 121 bytes, so 120 is the most stored here.
  base[0] = static_cast<char>(static_cast<unsigned char>(hex.size()));
  std::copy(hex.cbegin(), hex.cend(), base + 1);
}

QString Le(const QByteArray& registro, const TCampo& campo, const TEvCriptografa& cripto, bool* cortado) {
  if (cortado) *cortado = false;
  if (campo.Inicio >= registro.size()) return {};
  const int declarado = static_cast<unsigned char>(registro.at(campo.Inicio));
  int n = std::min(declarado, campo.Tamanho - 1);
  // A record that ends early leaves fewer bytes: with only the length byte present n is 0 and the
  // text comes back empty.
  n = std::min(n, static_cast<int>(registro.size()) - campo.Inicio - 1);
  // Grava stores the length after its own cut, so only the parity can show that cut: six
  // characters need 12 digits, kRespDB has room for 11, and the odd 11 marks it.
  if (cortado) *cortado = n < declarado || declarado % 2 != 0;
  if (n <= 0) return {};
  const QString hex = QString::fromLatin1(registro.constData() + campo.Inicio + 1, n);
  const QString texto = cripto.CriptoHexToText(hex);
  if (cortado && texto.size() > campo.Capacidade) *cortado = true;
  return texto.left(campo.Capacidade);
}

QByteArray MontaPedido(const TPedido& pedido, const TEvCriptografa& cripto) {
  QByteArray r(kTamanhoPedido, '\0');
  Grava(r, kPedidoHandle, pedido.Handle, cripto);
  Grava(r, kPedidoVerificacao, pedido.Verificacao, cripto);
  Grava(r, kPedidoModulo, pedido.Modulo, cripto);
  return r;
}

TPedido LePedido(const QByteArray& registro, const TEvCriptografa& cripto) {
  return {Le(registro, kPedidoHandle, cripto), Le(registro, kPedidoVerificacao, cripto),
          Le(registro, kPedidoModulo, cripto)};
}

QByteArray MontaResposta(const TResposta& r, const TEvCriptografa& cripto) {
  QByteArray b(kTamanhoResposta, '\0');
  Grava(b, kRespLogin, r.Login, cripto);
  Grava(b, kRespTexto121, r.Texto121, cripto);
  Grava(b, kRespNome, r.Nome, cripto);
  Grava(b, kRespTexto343, r.Texto343, cripto);
  Grava(b, kRespDireitos, r.Direitos, cripto);
  Grava(b, kRespTexto545, r.Texto545, cripto);
  Grava(b, kRespVerificacao, r.Verificacao, cripto);
  Grava(b, kRespLogado, r.Logado, cripto);
  Grava(b, kRespCampo758, r.Campo758, cripto);
  Grava(b, kRespPermissao, r.Permissao, cripto);
  Grava(b, kRespDB, r.DB, cripto);
  Grava(b, kRespTexto902, r.Texto902, cripto);
  return b;
}

TResposta LeResposta(const QByteArray& b, const TEvCriptografa& cripto) {
  TResposta r;
  r.Login = Le(b, kRespLogin, cripto);
  r.Texto121 = Le(b, kRespTexto121, cripto);
  r.Nome = Le(b, kRespNome, cripto);
  r.Texto343 = Le(b, kRespTexto343, cripto);
  r.Direitos = Le(b, kRespDireitos, cripto);
  r.Texto545 = Le(b, kRespTexto545, cripto);
  r.Verificacao = Le(b, kRespVerificacao, cripto);
  r.Logado = Le(b, kRespLogado, cripto);
  r.Campo758 = Le(b, kRespCampo758, cripto);
  r.Permissao = Le(b, kRespPermissao, cripto);
  // The one field read with the cut flag, since FormCreate must refuse a shortened number.
  r.DB = Le(b, kRespDB, cripto, &r.DBCortado);
  r.Texto902 = Le(b, kRespTexto902, cripto);
  return r;
}

QByteArray NovoDesafio() {
  QByteArray d(kTamanhoDesafio, '\0');
  // generate fills whole 32-bit words, eight for 32 bytes, so the challenge size must stay a
  // multiple of four.
  QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(d.data()),
                                       reinterpret_cast<quint32*>(d.data() + d.size()));
  return d;
}

QByteArray Autenticacao(const QString& chaveVerificacao, const QByteArray& desafio, const QByteArray& pedido,
                        const QByteArray& resposta) {
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, chaveVerificacao.toUtf8());
  // Both sides must feed the three pieces in this order, or their digests differ.
  mac.addData(desafio);
  mac.addData(pedido);
  mac.addData(resposta);
  return mac.result();
}

bool MesmaAutenticacao(const QByteArray& a, const QByteArray& b) {
  // Two empty digests do not count as equal.
  if (a.size() != b.size() || a.isEmpty()) return false;
  unsigned char diferenca = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diferenca |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
  return diferenca == 0;
}

}  // namespace JXQRegistro
