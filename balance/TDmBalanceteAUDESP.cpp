/*
 * Loads the balance sheet of a month into memory, for one entity or consolidated over several, and
 * starts the inconsistency check on it. VISUALIZAR drives the work: it clears the previous state,
 * chooses month and entities, fills rows, totals and legend, and calls INCONSISTENCIAS when there
 * are rows. It depends on the flag and code that VERIFICA_MESMO_CODIGO_AUDESP leaves in the
 * object, so that call has to come first for the same entity. retorna_filtro turns screen choices
 * into a filter whose Aceita judges loaded rows without another query. UG 0 stands for the
 * consolidated rows throughout.
 */
#include "balance/ValorLido.h"
#include "balance/ConsultaBalancete.h"
#include "balance/TDmBalanceteAUDESP.h"

#include <algorithm>

#include "balance/ContextoBalancete.h"
#include "balance/TVerificadorBalancete.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/Mensagens.h"

namespace {

// Fifteen columns whose order matters. The consolidated half of the UNION in VISUALIZAR repeats
// them in the same order and groups and sorts by position, so a column added here must be added
// there and the numbers revised. A null ISF becomes '-', which lets a filter select those rows.
const QString kSelectBase = QStringLiteral(
    "SELECT CTM.MES, CTM.UG, CTM.BALCO, CTM.SALDO_INICIAL, CTM.CREDI, CTM.DEBIT, CTM.SALDO_FINAL, "
    "COALESCE(CTM.ISF, '-') AS ISF, CTM.PK_CONPLA_TCE_MES, CTM.DB, CT.GRUPO, CT.TIPO, CT.D_C, CT.TITCO, "
    "CT.ESPECIFIC FROM CONPLA_TCE_MES CTM INNER JOIN CONPLA_TCE CT ON CT.BALCO = CTM.BALCO ");

// The constant in the first column is what the callers' GROUP BY 1 groups on, giving a single row
// of sums when something matches.
const QString kSelectTotais = QStringLiteral(
    "SELECT 1, SUM(CTM.SALDO_INICIAL) AS SALDO_INICIAL, SUM(CTM.CREDI) AS CREDI, SUM(CTM.DEBIT) AS DEBIT, "
    "SUM(CTM.SALDO_FINAL) AS SALDO_FINAL FROM CONPLA_TCE_MES CTM INNER JOIN CONPLA_TCE CT ON CT.BALCO = "
    "CTM.BALCO ");

// The statements carry different subsets of these parameters: :UG is absent from the consolidated
// ones and :DB appears only when filtroDB adds it. Each is looked up before it is set.
void bindComuns(TFDQuery& q, int mes, int ug, const TContextoBalancete& c) {
  if (q.Params().FindParam(QStringLiteral("MES"))) q.ParamByName(QStringLiteral("MES")).setAsInteger(mes);
  if (q.Params().FindParam(QStringLiteral("UG"))) q.ParamByName(QStringLiteral("UG")).setAsInteger(ug);
  if (q.Params().FindParam(QStringLiteral("DB"))) q.ParamByName(QStringLiteral("DB")).setAsInteger(c.DB);
}

}  // namespace

// Keeps the digits of ESPECIFIC and puts them in parentheses, so "14-2" becomes "(142)". An empty
// ESPECIFIC gives an empty text, but one without digits gives "()".
QString TLinhaBalancete::CC() const {
  if (ESPECIFIC.isEmpty()) return {};
  QString d;
  for (QChar ch : ESPECIFIC)
    if (ch.isDigit()) d += ch;
  return u'(' + d + u')';
}

bool TLinhaBalancete::SaldoInvertido() const {
  return (TIPO == u"A" && D_C == u"C" && SALDO_FINAL > Currency()) ||
         (D_C == u"D" && SALDO_FINAL.isNegative());
}

// All criteria must hold, and one left empty accepts any row. Within a list a single match is
// enough.
bool TFiltroBalancete::Aceita(const TLinhaBalancete& l) const {
  if (FiltraUG) {
    const bool naLista = std::find(UGs.begin(), UGs.end(), l.UG) != UGs.end();
    // UG 0 passes through its own flag because it is not an entity of the list. FiltraUG with an
    // empty list and IncluiUG0 set therefore lets through the consolidated rows alone.
    if (!naLista && !(IncluiUG0 && l.UG == 0)) return false;
  }
  auto comecaCom = [](const QString& texto, const QStringList& prefixos) {
    // Without this an empty list would match nothing and a filter left blank would hide every row.
    // Comparison is by prefix and ignores case, so "11" accepts 111 and 112 but not 211.
    if (prefixos.isEmpty()) return true;
    for (const QString& p : prefixos)
      if (texto.toUpper().startsWith(p.toUpper())) return true;
    return false;
  };
  if (!comecaCom(l.BALCO, Prefixos)) return false;
  if (!comecaCom(l.BALCO, PrimeiroDigito)) return false;
  if (!comecaCom(l.ISF, ISF)) return false;
  if (!Tipo.isEmpty() && l.TIPO != Tipo) return false;
  return true;
}

TDmBalanceteAUDESP::TDmBalanceteAUDESP(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("DmBalanceteAUDESP"));
  // The first instance becomes the global one and later instances leave it alone. The destructor
  // clears the pointer only when it refers to the object being destroyed.
  if (!DmBalanceteAUDESP) DmBalanceteAUDESP = this;
}

TDmBalanceteAUDESP::~TDmBalanceteAUDESP() {
  // Called before anything else is torn down, while the rows and the rest of the object still
  // exist.
  AguardaVerificacao();
  if (DmBalanceteAUDESP == this) DmBalanceteAUDESP = nullptr;
}

QString TDmBalanceteAUDESP::filtroDB(const QString& alias) const {
  // A negative DB means no restriction. The parameter then disappears along with the condition,
  // which is why bindComuns looks for it first.
  return FContexto.DB < 0 ? QString() : QStringLiteral(" AND ") + alias + QStringLiteral(".DB = :DB ");
}

// Clears what a load produces. The last entity viewed and the CODAUDESP pair are not touched and
// survive a reload.
void TDmBalanceteAUDESP::Fecha() {
  FLinhas.clear();
  FLegenda.clear();
  FTotais = {};
  FAberto = false;
}

std::vector<int> TDmBalanceteAUDESP::EntidadesDoGrupo(int grupo, QString* Descricao) {
  std::vector<int> r;
  TFDQuery q(FContexto.Conexao, kConsultaBalancete);
  q.setSQL(
      QStringLiteral("SELECT A.EMPRESA, B.DESCRICAO FROM TABEMPREL A INNER JOIN TABEMPGRUPO B ON B.GRUPO = "
                     "A.GRUPO WHERE A.GRUPO = :GRUPO ORDER BY A.EMPRESA"));
  q.ParamByName(QStringLiteral("GRUPO")).setAsInteger(grupo);
  q.Open();
  for (; !q.Eof(); q.Next()) {
    // Descricao is optional and is taken from the first row. For a group without entities it keeps
    // whatever the caller had in it.
    if (Descricao && r.empty()) *Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    r.push_back(q.FieldByName(QStringLiteral("EMPRESA")).AsInteger());
  }
  return r;
}

// Zero means no group restriction. It is returned when the panel is hidden, when the text is blank
// and also, after the message, when the group has no entities; VISUALIZAR then consolidates
// without the group condition.
int TDmBalanceteAUDESP::GrupoDoFiltro(bool PAINELGRUPOVISIBLE, const QString& EDGRUPOTEXT) {
  if (!PAINELGRUPOVISIBLE || EDGRUPOTEXT.trimmed().isEmpty()) return 0;
  const int grupo = EDGRUPOTEXT.trimmed().toInt();
  if (!EntidadesDoGrupo(grupo).empty()) return grupo;
  Mensagem(
      QStringLiteral(
          "Nenhuma Empresa foi Encontrada Nesse Grupo! Entre no módulo contas, cadastros auxiliares, Grupo "
          "de Entidades e Crie um Grupo com as entidades que desejar. Por exemplo: Um grupo com o nome "
          "Administração Direta, e insira nesse grupo somente as entidades pertencentes a Administração "
          "Direta!"),
      TMsgDlgType::mtInformation, mbOK);
  return 0;
}

bool TDmBalanceteAUDESP::VISUALIZAR(const QString& ENTIDADE, int RzMesITEMINDEX, int COMBOTIPOITEMINDEX,
                                    bool PAINELGRUPOVISIBLE, const QString& EDGRUPOTEXT,
                                    bool panelEntidadeVisible, bool AnaliseOrigemExtra) {
  // Done before any early return, so a cancelled or empty view does not leave the previous month's
  // rows behind.
  Fecha();
  TFDConnection* cx = FContexto.Conexao;
  const int ug = ENTIDADE.trimmed().toInt();
  // A working copy: it may become -1 below, and the queries bind this value while RzMesITEMINDEX
  // keeps the month chosen on screen.
  int mes = RzMesITEMINDEX;
  // Used in place of :UG when several entities share a CODAUDESP. Their rows are all loaded, each
  // keeping its own UG, and the totals add them together.
  const QString porCodigo = QStringLiteral(
      " EXISTS (SELECT TE.EMPRESA FROM TABEMPRESA TE WHERE TE.EMPRESA = CTM.UG AND TE.CODAUDESP = "
      ":CODAUDESP) ");
  QString sqlGrade, sqlTotais, sqlLegenda;
  int grupo = 0;
  if (COMBOTIPOITEMINDEX == 0) {
    const QString condUG = CALCULA_MESMO_CODAUDESP ? porCodigo : QStringLiteral(" CTM.UG = :UG ");
    if (mes == 0) {
      // The opening of a file that holds the previous closing is month -1;
      // it stands in for a missing month 0.
      TFDQuery q(cx, kConsultaBalancete);
      q.setSQL(QStringLiteral("SELECT DISTINCT CTM.MES FROM CONPLA_TCE_MES CTM WHERE ") + condUG);
      bindComuns(q, 0, ug, FContexto);
      if (CALCULA_MESMO_CODAUDESP) q.ParamByName(QStringLiteral("CODAUDESP")).setAsInteger(CODAUDESP);
      q.Open();
      bool tem0 = false, temMenos1 = false;
      for (; !q.Eof(); q.Next()) {
        const int m = q.Fields(0).AsInteger();
        tem0 = tem0 || m == 0;
        temMenos1 = temMenos1 || m == -1;
      }
      // With month -1 alone it is used without asking. With both months the user chooses if the
      // year is 2009 or earlier, and from 2010 on month 0 is kept. Cancelling returns false with
      // nothing loaded.
      if (temMenos1 && !tem0) {
        mes = -1;
      } else if (temMenos1 && tem0 && FContexto.Ano <= 2009) {
        TMessageRequest r;
        r.Caption = QStringLiteral("BALANCETE");
        r.Text = QStringLiteral("Visualizar a <Abertura atual> ou <XML carregado contendo o encerramento> ");
        r.Type = TMsgDlgType::mtInformation;
        r.Buttons = mbYes | mbNo | mbCancel;
        r.DefaultButton = mbYes;
        r.ButtonCaptions = {{mbYes, QStringLiteral("&Abertura")},
                            {mbNo, QStringLiteral("&XML")},
                            {mbCancel, QStringLiteral("&Cancelar")}};
        const int resp = messageService().Show(r);
        if (resp == mrCancel) return false;
        if (resp == mrNo) mes = -1;
      }
    }
    sqlGrade =
        kSelectBase + QStringLiteral("WHERE CTM.MES = :MES AND ") + condUG + filtroDB(QStringLiteral("CTM"));
    sqlTotais = kSelectTotais + QStringLiteral("WHERE CT.TIPO = 'A' AND CTM.MES = :MES AND ") + condUG +
                filtroDB(QStringLiteral("CTM")) + QStringLiteral(" GROUP BY 1");
  } else {
    QString condGrupo;
    grupo = GrupoDoFiltro(PAINELGRUPOVISIBLE, EDGRUPOTEXT);
    if (grupo != 0)
      condGrupo =
          QStringLiteral(" AND CTM.UG IN (SELECT R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = :GRUPO) ");
    // Rows stored under UG 0 are excluded because the second half of the UNION creates its own UG
    // 0 rows; including them would count amounts twice. The same condition serves both halves, so
    // detail and sum cover the same entities.
    const QString onde =
        QStringLiteral("WHERE CTM.UG <> 0 AND CTM.MES = :MES ") + condGrupo + filtroDB(QStringLiteral("CTM"));
    // The second half adds a summed row per account and indicator. An account with 100.00 in UG 1
    // and 50.00 in UG 2 yields three rows, with UG 0 at 150.00 ahead of the other two. Key and DB
    // are null there because the row matches no single record.
    sqlGrade =
        kSelectBase + onde +
        QStringLiteral(
            " UNION ALL SELECT CTM.MES, 0 AS UG, CTM.BALCO, SUM(CTM.SALDO_INICIAL) AS SALDO_INICIAL, "
            "SUM(CTM.CREDI) AS CREDI, SUM(CTM.DEBIT) AS DEBIT, SUM(CTM.SALDO_FINAL) AS SALDO_FINAL, "
            "COALESCE(CTM.ISF, '-') AS ISF, CAST(NULL AS BIGINT) AS PK_CONPLA_TCE_MES, CAST(NULL AS INTEGER) "
            "AS DB, CT.GRUPO, CT.TIPO, CT.D_C, CT.TITCO, CT.ESPECIFIC FROM CONPLA_TCE_MES CTM INNER JOIN "
            "CONPLA_TCE CT ON CT.BALCO = CTM.BALCO ") +
        onde + QStringLiteral(" GROUP BY 1, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15 ORDER BY 3, 2");
    sqlTotais = kSelectTotais + QStringLiteral("WHERE CTM.MES = :MES AND CT.TIPO = 'A' AND CTM.UG <> 0 ") +
                condGrupo + filtroDB(QStringLiteral("CTM")) + QStringLiteral(" GROUP BY 1");
    QString condLegenda = condGrupo;
    // The legend names the monthly table A, so the group condition changes alias before it is
    // reused. Without a group it is empty and the replacement does nothing.
    condLegenda.replace(QStringLiteral("CTM."), QStringLiteral("A."));
    sqlLegenda =
        QStringLiteral(
            "select right('00' || E.EMPRESA, 2) as EMPRESA, E.NOME from TABEMPRESA E where exists (select "
            "A.UG from CONPLA_TCE_MES A inner join CONPLA_TCE B on A.BALCO = B.BALCO where A.MES = :MES and "
            "A.UG = E.EMPRESA and A.UG <> 0 ") +
        condLegenda + QStringLiteral(") order by E.EMPRESA");
  }

  // Captures by reference and so binds the month as finally decided, -1 included. The two
  // parameters outside bindComuns are set only where the statement names them.
  auto prepara = [&](TFDQuery& q, const QString& sql) {
    q.setSQL(sql);
    bindComuns(q, mes, ug, FContexto);
    if (q.Params().FindParam(QStringLiteral("CODAUDESP")))
      q.ParamByName(QStringLiteral("CODAUDESP")).setAsInteger(CODAUDESP);
    if (q.Params().FindParam(QStringLiteral("GRUPO")))
      q.ParamByName(QStringLiteral("GRUPO")).setAsInteger(grupo);
    q.Open();
  };

  {
    TFDQuery q(cx, kConsultaBalancete);
    prepara(q, sqlGrade);
    for (; !q.Eof(); q.Next()) {
      TLinhaBalancete l;
      l.MES = q.FieldByName(QStringLiteral("MES")).AsInteger();
      l.UG = q.FieldByName(QStringLiteral("UG")).AsInteger();
      // Padding has to go before storing: the filter tests prefixes of the code, and TIPO and D_C
      // are compared with exact one-letter texts.
      l.BALCO = q.FieldByName(QStringLiteral("BALCO")).AsString().trimmed();
      l.ISF = q.FieldByName(QStringLiteral("ISF")).AsString().trimmed();
      l.SALDO_INICIAL = ValorEmCentavos(q, "SALDO_INICIAL");
      l.CREDI = ValorEmCentavos(q, "CREDI");
      l.DEBIT = ValorEmCentavos(q, "DEBIT");
      l.SALDO_FINAL = ValorEmCentavos(q, "SALDO_FINAL");
      l.PK_CONPLA_TCE_MES = q.FieldByName(QStringLiteral("PK_CONPLA_TCE_MES")).AsLargeInt();
      l.DB = q.FieldByName(QStringLiteral("DB")).AsInteger();
      l.GRUPO = q.FieldByName(QStringLiteral("GRUPO")).AsString().trimmed();
      l.TIPO = q.FieldByName(QStringLiteral("TIPO")).AsString().trimmed();
      l.D_C = q.FieldByName(QStringLiteral("D_C")).AsString().trimmed();
      l.TITCO = q.FieldByName(QStringLiteral("TITCO")).AsString().trimmed();
      l.ESPECIFIC = q.FieldByName(QStringLiteral("ESPECIFIC")).AsString().trimmed();
      FLinhas.push_back(std::move(l));
    }
  }
  // The grid's own order: account, entity, indicator.
  std::stable_sort(FLinhas.begin(), FLinhas.end(), [](const TLinhaBalancete& a, const TLinhaBalancete& b) {
    // The entity query has no ORDER BY, so the order is settled here for both views. UG 0 sorts
    // first, which puts the consolidated row above the entities it adds up. Rows equal in all
    // three keys keep the order they were read in.
    if (a.BALCO != b.BALCO) return a.BALCO < b.BALCO;
    if (a.UG != b.UG) return a.UG < b.UG;
    return a.ISF < b.ISF;
  });
  {
    TFDQuery q(cx, kConsultaBalancete);
    prepara(q, sqlTotais);
    // The grouped query returns no row when nothing matches, and the totals then stay as Fecha
    // left them.
    if (!q.Eof()) {
      FTotais.SALDO_INICIAL = ValorEmCentavos(q, "SALDO_INICIAL");
      FTotais.CREDI = ValorEmCentavos(q, "CREDI");
      FTotais.DEBIT = ValorEmCentavos(q, "DEBIT");
      FTotais.SALDO_FINAL = ValorEmCentavos(q, "SALDO_FINAL");
    }
  }
  // The text is filled only in the consolidated view, so the view of one entity ends with an empty
  // legend. An entity numbered 7 is shown as "07".
  if (!sqlLegenda.isEmpty()) {
    TFDQuery q(cx, kConsultaBalancete);
    prepara(q, sqlLegenda);
    for (; !q.Eof(); q.Next())
      FLegenda.push_back({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed()});
  }
  FAberto = true;

  if (FLinhas.empty()) {
    Mensagem(QStringLiteral("Clique em recalcular! Pois nada foi encontrado para o mês escolhido!"),
             TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  if (panelEntidadeVisible) FUltimaUGVisualizada = ENTIDADE.trimmed();
  INCONSISTENCIAS(ENTIDADE, panelEntidadeVisible, RzMesITEMINDEX, COMBOTIPOITEMINDEX, AnaliseOrigemExtra);
  return true;
}

// TIPO decides the entities. With 0 a blank UG means no restriction; with 1 the group's entities
// pass together with UG 0; with 2 and MOSTRAENTIDADES false, UG 0 alone passes.
TFiltroBalancete TDmBalanceteAUDESP::retorna_filtro(int TIPO, bool MOSTRAENTIDADES,
                                                    const std::vector<int>& grupoUGs, const QString& UG,
                                                    const QString& conta, const QString& natureza,
                                                    const QString& isf, const QString& SinteticaAnalitica) {
  TFiltroBalancete f;
  if (TIPO == 0) {
    if (!UG.trimmed().isEmpty()) {
      f.FiltraUG = true;
      f.UGs = {UG.trimmed().toInt()};
    }
  } else if (TIPO == 1) {
    if (!grupoUGs.empty()) {
      f.FiltraUG = true;
      f.UGs = grupoUGs;
      f.IncluiUG0 = true;
    }
  } else if (TIPO == 2) {
    if (!MOSTRAENTIDADES) {
      f.FiltraUG = true;
      f.IncluiUG0 = true;
    } else if (!grupoUGs.empty()) {
      f.FiltraUG = true;
      f.UGs = grupoUGs;
      f.IncluiUG0 = true;
    }
  }
  // Splits at semicolons and drops blanks, so "11; 12;" gives "11" and "12". Keeping an empty term
  // would be a prefix of everything and would cancel the filter.
  const auto termos = [](const QString& t) {
    QStringList r;
    if (t.trimmed().isEmpty()) return r;
    for (const QString& p : t.split(u';')) {
      if (!p.trimmed().isEmpty()) r << p.trimmed();
    }
    return r;
  };
  f.Prefixos = termos(conta);
  // Only the first letter counts, in either case. A blank or any letter other than P, V, O and C
  // leaves the list empty and does not restrict the accounts.
  const QString n = natureza.trimmed().left(1).toUpper();
  if (n == u"P") f.PrimeiroDigito = {QStringLiteral("1"), QStringLiteral("2")};
  if (n == u"V") f.PrimeiroDigito = {QStringLiteral("3"), QStringLiteral("4")};
  if (n == u"O") f.PrimeiroDigito = {QStringLiteral("5"), QStringLiteral("6")};
  if (n == u"C") f.PrimeiroDigito = {QStringLiteral("7"), QStringLiteral("8")};
  f.ISF = termos(isf);
  if (!SinteticaAnalitica.trimmed().isEmpty())
    f.Tipo = SinteticaAnalitica.trimmed() == u"S" ? QStringLiteral("S") : QStringLiteral("A");
  return f;
}

// Decides whether VISUALIZAR loads one entity or all those with its CODAUDESP. Outside SP, in the
// consolidated view or with another balance type the flag goes off; CODAUDESP keeps its old value,
// which is harmless to the queries because they name it only when the flag is on.
void TDmBalanceteAUDESP::VERIFICA_MESMO_CODIGO_AUDESP(const QString& ENTIDADE, int COMBOTIPOITEMINDEX) {
  if (FContexto.Estado != u"SP" || COMBOTIPOITEMINDEX != 0 || FContexto.TipoBalancCliente != u"G") {
    CALCULA_MESMO_CODAUDESP = false;
    return;
  }
  auto codigo = [&](int empresa, bool* achou) {
    TFDQuery q(FContexto.Conexao, kConsultaBalancete);
    q.setSQL(QStringLiteral("SELECT A.CODAUDESP FROM TABEMPRESA A WHERE A.EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    q.Open();
    if (achou) *achou = !q.Eof();
    return q.Eof() ? 0 : q.Fields(0).AsInteger();
  };
  const int ent = ENTIDADE.trimmed().toInt();
  CODAUDESP = codigo(ent, nullptr);
  const int cliente = FContexto.EmpresaCliente.trimmed().toInt();
  if (ent != cliente) {
    bool achou = false;
    const int doCliente = codigo(cliente, &achou);
    // achou is needed because codigo returns 0 for a missing entity. Without it, an unregistered
    // client would match an entity whose code is also 0.
    CALCULA_MESMO_CODAUDESP = achou && doCliente == CODAUDESP;
  } else {
    TFDQuery q(FContexto.Conexao, kConsultaBalancete);
    q.setSQL(QStringLiteral(
        "SELECT A.EMPRESA FROM TABEMPRESA A WHERE A.EMPRESA <> :EMPRESA AND A.CODAUDESP = :CODIGO"));
    q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(ent);
    q.ParamByName(QStringLiteral("CODIGO")).setAsInteger(CODAUDESP);
    q.Open();
    // For the client itself the question is reversed: one other entity with the same code is
    // enough to join them.
    CALCULA_MESMO_CODAUDESP = !q.Eof();
  }
}

// True means the consolidation may go on: nothing is pending, the user did not answer No, or the
// query failed. An entity whose data_ext falls before fim is not reported.
bool TDmBalanceteAUDESP::entidades_balancete_sem_calcular(int MES, const QDate& fim) {
  QString lista;
  try {
    TFDQuery q(FContexto.Conexao, kConsultaBalancete);
    q.setSQL(QStringLiteral(
        "select empresa, nome from tabempresa where empresa not in (select distinct ug from conpla_tce_mes "
        "where "
        "mes = :MES) and (tabempresa.data_ext is null or tabempresa.data_ext >= :FIM) order by empresa"));
    q.ParamByName(QStringLiteral("MES")).setAsInteger(MES);
    q.ParamByName(QStringLiteral("FIM")).setAsDate(fim);
    q.Open();
    for (; !q.Eof(); q.Next())
      lista += u'\r' + q.Fields(0).AsString() + u'-' + q.Fields(1).AsString().trimmed();
  } catch (const std::exception&) {
    return true;
  }
  if (lista.isEmpty()) return true;
  return Pergunta(QStringLiteral("As seguintes entidades não tiveram seus balancetes do mês ") +
                      QString::number(MES) +
                      QStringLiteral(" calculados individualmente para poder apurar o balancete consolidado "
                                     "corretamente!") +
                      lista + u'\r' + QStringLiteral(" Deseja continuar mesmo assim?"),
                  TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrNo;
}

// Stores one value per entity, month and parameter, creating the table on first use. The columns
// hold up to 80 characters for the parameter and 100 for the value.
void TDmBalanceteAUDESP::GravaParametroMes(int UG, int MES, const QString& PARAMETRO, const QString& VALOR) {
  TFDConnection& cx = *FContexto.Conexao;
  try {
    TFDQuery q(&cx, kConsultaBalancete);
    q.setSQL(
        QStringLiteral("SELECT COUNT(*) QTD FROM RDB$RELATIONS WHERE RDB$FLAGS=1 and "
                       "UPPER(RDB$RELATION_NAME)='CONPLA_TCE_MES_CONFIG' "));
    q.Open();
    const bool existe = q.Fields(0).AsInteger() > 0;
    q.Close();
    // The table is created before the transaction guard opens, so the update that follows finds it
    // already in place.
    if (!existe)
      q.ExecSQL(
          QStringLiteral("CREATE TABLE CONPLA_TCE_MES_CONFIG ( UG        INTEGER,  MES       INTEGER,  "
                         "PARAMETRO VARCHAR(80),  VALOR     VARCHAR(100) )"));
  } catch (const std::exception&) {
    // The read below reports its own error.
  }
  TFDTransactionGuard tx(cx);
  TFDQuery u(&cx, kConsultaBalancete);
  auto executa = [&](const QString& sql) {
    u.setSQL(sql);
    u.ParamByName(QStringLiteral("VALOR")).setAsString(VALOR);
    u.ParamByName(QStringLiteral("UG")).setAsInteger(UG);
    u.ParamByName(QStringLiteral("MES")).setAsInteger(MES);
    u.ParamByName(QStringLiteral("PARAMETRO")).setAsString(PARAMETRO);
    return u.ExecSQL();
  };
  // An update that touches no row means the parameter is new, and it is then inserted. The table
  // declares no unique key, so this order is what keeps a second call from adding a duplicate row.
  if (executa(
          QStringLiteral("UPDATE CONPLA_TCE_MES_CONFIG SET VALOR = :VALOR WHERE UG = :UG AND MES = :MES AND "
                         "PARAMETRO = :PARAMETRO")) == 0)
    executa(
        QStringLiteral("INSERT INTO CONPLA_TCE_MES_CONFIG (UG, MES, PARAMETRO, VALOR) VALUES (:UG, :MES, "
                       ":PARAMETRO, :VALOR)"));
  // Reached only when the update or insert succeeded; an exception leaves the function before the
  // commit.
  tx.Commit();
}
