// The hits of the usage telemetry (page view, first visit, screen view,
// event, exception) as commands, the factory that makes them for a client and
// the invoker that runs them. A hit keeps only a weak reference to its
// client: a hit never keeps the client alive.
#pragma once

#include "core/services/GoogleAnalytics.h"

#include <memory>
#include <vector>

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute() = 0;
};

class TGoogleHit : public ICommand {
 public:
  explicit TGoogleHit(const std::shared_ptr<TGoogleAnalytics>& client) : FClient(client) {}
  // Builds the parameters (common, then the hit's own) and sends them.
  void Execute() override;
  // The parameters the hit would send, with the common ones first.
  TGoogleParams BuildParams(TGoogleAnalytics& client);
  virtual TGoogleParams Body() const { return {}; }

  qint64 PreviousHitTime() const { return FPreviousHitTime; }
  void setPreviousHitTime(qint64 v) { FPreviousHitTime = v; }

 protected:
  virtual void OwnParams(TGoogleParams& params) const = 0;

 private:
  std::weak_ptr<TGoogleAnalytics> FClient;
  qint64 FPreviousHitTime = 0;
};

class TGooglePageView : public TGoogleHit {
 public:
  using TGoogleHit::TGoogleHit;
  QString DocumentHostName;
  QString Page;
  QString Title;

 protected:
  virtual QString EventName() const { return QStringLiteral("page_view"); }
  void OwnParams(TGoogleParams& params) const override;
};

class TGoogleFirstVisit : public TGooglePageView {
 public:
  using TGooglePageView::TGooglePageView;

 protected:
  QString EventName() const override { return QStringLiteral("first_visit"); }
};

class TGoogleScreenView : public TGoogleHit {
 public:
  using TGoogleHit::TGoogleHit;
  QString ScreenName;
  QString AppName;  // copied from the application data when the hit is made
  TGoogleParams Body() const override;

 protected:
  void OwnParams(TGoogleParams& params) const override;
};

class TGoogleEvent : public TGoogleHit {
 public:
  using TGoogleHit::TGoogleHit;
  QString Action;
  TGoogleParams EventParams;
  void EventParam(const QString& Name, const QString& Value) { EventParams.append({Name, Value}); }
  TGoogleParams Body() const override { return EventParams; }

 protected:
  void OwnParams(TGoogleParams& params) const override;
};

class TGoogleException : public TGoogleHit {
 public:
  using TGoogleHit::TGoogleHit;
  QString Description;
  bool isFatal = false;
  TGoogleParams Body() const override;

 protected:
  void OwnParams(TGoogleParams& params) const override;
};

class TGoogleAnalyticsFactory {
 public:
  static std::shared_ptr<TGooglePageView> PageView(const std::shared_ptr<TGoogleAnalytics>& client);
  static std::shared_ptr<TGoogleFirstVisit> FirstVisit(const std::shared_ptr<TGoogleAnalytics>& client);
  static std::shared_ptr<TGoogleScreenView> ScreenView(const std::shared_ptr<TGoogleAnalytics>& client);
  static std::shared_ptr<TGoogleEvent> Event(const std::shared_ptr<TGoogleAnalytics>& client);
  static std::shared_ptr<TGoogleException> Exception(const std::shared_ptr<TGoogleAnalytics>& client);
};

// Runs the commands it holds. The request of each hit is asynchronous, so the
// caller only pays for building the hit.
class TGoogleAnalyticsInvoker {
 public:
  void Add(const std::shared_ptr<ICommand>& command) { FCommands.push_back(command); }
  void Execute();

 private:
  std::vector<std::shared_ptr<ICommand>> FCommands;
};
