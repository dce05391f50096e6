// Text cleaning and filling routines shared by the windows, the data modules
// and above all the SIGA field formatters, whose fields depend on their exact
// results (padding, cutting, which characters survive).
#pragma once

#include <QString>
#include <QVariant>

QString SomenteNumeros(const QString& Texto);
QString ExtraiNumeros(const QString& Texto);
// True when C occurs in "0123456789" (so also for "12"); false for "".
bool IsNumero(const QString& C);
QString SomenteDigitosRegEx(const QString& Texto);
QString TextoAposSeparador(const QString& Texto, const QString& Separador);
QString QuebraLinha();
// Works on the Windows-1252 form of the text: a character without one reaches
// the table as "?" and so becomes a blank.
QString RetiraCaracteresEspeciais(const QString& Texto);
QString RemoveAcentos(const QString& Texto);
QString TrocaEspacoPorSublinhado(const QString& Texto);
QString RemoveEspacos(const QString& Texto);
bool EstaEmBranco(const QString& Texto);
// Only a..z are upper-cased; accented letters stay as they are.
QString Maiusculo(const QString& Texto);
QString Direita(const QString& Texto, int N);
QString Espacos(int N);
QString ReplicaCaractere(int N, QChar C);
QString PreencheDireita(const QString& Texto, const QString& Caractere, int Tamanho);
QString EspacosEsquerda(const QString& Texto, int Tamanho);
QString ZerosEsquerda(const QString& Texto, int Tamanho);
QString ZerosEsquerdaInt(qint64 Valor, int Tamanho);
QString IIFStr(bool Condicao, const QString& SeVerdadeiro, const QString& SeFalso);
QVariant IIFVariant(bool Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso);
