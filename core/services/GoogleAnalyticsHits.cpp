// The hits' own parameters; the common ones come from the client.
#include "core/services/GoogleAnalyticsHits.h"

#include <exception>

// Turns each kind of telemetry hit into request parameters and a body and hands both to the
// client. Execute locks the weak reference and drops the hit silently when the client is gone; the
// shared pointer it then holds keeps the client alive until SendRequest returns. The factory ties
// new hits to a client, and the invoker runs its queued commands in the order they were added.
void TGoogleHit::Execute() {
  const std::shared_ptr<TGoogleAnalytics> client = FClient.lock();
  if (!client) return;
  try {
    client->SendRequest(BuildParams(*client), Body());
  } catch (const std::exception&) {
    // A hit never disturbs the user: it is simply lost.
  }
}

TGoogleParams TGoogleHit::BuildParams(TGoogleAnalytics& client) {
  TGoogleParams params;
  client.PrepareParams(params, FPreviousHitTime);
  OwnParams(params);
  return params;
}

// EventName is virtual, so a first visit goes through this same method and differs from a page
// view only in its "en" value.
void TGooglePageView::OwnParams(TGoogleParams& params) const {
  params.append({QStringLiteral("en"), EventName()});
  params.append({QStringLiteral("dl"), Page});
  params.append({QStringLiteral("dt"), Title});
}

void TGoogleScreenView::OwnParams(TGoogleParams& params) const {
  params.append({QStringLiteral("en"), QStringLiteral("screen_view")});
}

TGoogleParams TGoogleScreenView::Body() const {
  return {{QStringLiteral("app_name"), AppName}, {QStringLiteral("screen_name"), ScreenName}};
}

// The action itself is the event name; the values collected by EventParam travel in the body.
void TGoogleEvent::OwnParams(TGoogleParams& params) const { params.append({QStringLiteral("en"), Action}); }

void TGoogleException::OwnParams(TGoogleParams& params) const {
  params.append({QStringLiteral("en"), QStringLiteral("error")});
}

TGoogleParams TGoogleException::Body() const {
  // The collection format of the suite writes a true Boolean as -1.
  return {{QStringLiteral("description"), Description},
          {QStringLiteral("fatal"), isFatal ? QStringLiteral("-1") : QStringLiteral("0")}};
}

std::shared_ptr<TGooglePageView> TGoogleAnalyticsFactory::PageView(
    const std::shared_ptr<TGoogleAnalytics>& c) {
  return std::make_shared<TGooglePageView>(c);
}
std::shared_ptr<TGoogleFirstVisit> TGoogleAnalyticsFactory::FirstVisit(
    const std::shared_ptr<TGoogleAnalytics>& c) {
  return std::make_shared<TGoogleFirstVisit>(c);
}
std::shared_ptr<TGoogleScreenView> TGoogleAnalyticsFactory::ScreenView(
    const std::shared_ptr<TGoogleAnalytics>& c) {
  auto hit = std::make_shared<TGoogleScreenView>(c);
  // A name set on the client after this point does not reach the hit.
  hit->AppName = c->AppInfo().AppName();
  return hit;
}
std::shared_ptr<TGoogleEvent> TGoogleAnalyticsFactory::Event(const std::shared_ptr<TGoogleAnalytics>& c) {
  return std::make_shared<TGoogleEvent>(c);
}
std::shared_ptr<TGoogleException> TGoogleAnalyticsFactory::Exception(
    const std::shared_ptr<TGoogleAnalytics>& c) {
  return std::make_shared<TGoogleException>(c);
}

void TGoogleAnalyticsInvoker::Execute() {
  for (const auto& command : FCommands) command->Execute();
  // Emptying the list lets the invoker be used again: a second Execute runs only what was added
  // since.
  FCommands.clear();
}
