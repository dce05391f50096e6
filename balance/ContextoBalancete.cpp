/*
 * Gathers from the program's data module what a trial balance starts from: connection, client
 * record, year, chart sizes and parameters, with fallbacks for some values.
 */
#include "balance/ContextoBalancete.h"

#include "chart/PredicadosTCE.h"
#include "core/data/TCadCli.h"
#include "core/data/Tdm.h"
#include "core/reporting/FuncoesAnexo.h"

TDmBalanceteAUDESP* DmBalanceteAUDESP = nullptr;

TContextoBalancete ContextoBalanceteDoPrograma(Tdm& dm) {
  TContextoBalancete c;
  dm.garanteConexao();
  // The context only borrows this connection, so the data module must outlive it.
  c.Conexao = &dm.Conexao;
  c.Cliente = LeClienteTCE(dm);
  c.Estado = c.Cliente.EST.trimmed();
  c.Ano = dm.CadCli ? dm.CadCli->Exercicio().toInt() : dm.DMExercicio.toInt();
  // Text that is blank or not a number also reads as 0 and lands here.
  if (c.Ano == 0) c.Ano = c.Cliente.MEXER;
  c.DB = dm.CadCli ? dm.CadCli->DB() : -1;
  c.Niveis = RetornaNiveisPlano() > 0 ? RetornaNiveisPlano() : 9;
  c.TamanhoConta = RetornaTamanhoConta();
  c.EmpresaCliente = dm.CampoCliente(QStringLiteral("EMPRESA"));
  c.TipoBalancCliente = dm.CampoCliente(QStringLiteral("ADP_TIPOBALANC")).trimmed();
  c.PagRetExtra =
      dm.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("PAG_RET_EXTRA")).trimmed() == u"S";
  return c;
}
