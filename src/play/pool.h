// G1_Tavoro_Pool: the pooled board pieces (tiles, lines, stars, effects), by name. Every
// object made for a name stays in its list; an object is free while it is inactive, so
// deactivating it is all it takes to give it back. Objects destroyed with their scene stay
// in the lists as empty handles and are passed over.
//
//   G1_Tavoro_Pool::init(G1_Tavoro_Pool::boardPieces(), [] { ready(); });
//   eng::Node* star = G1_Tavoro_Pool::getNd("flyStar");
//
// Class-level state only. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "src/sdk/assets/prefab.h"

// One pooled template.
struct PoolItem {
  Prefab nd;         // the loaded template; none until loaded
  std::string path;  // its resource path
};

class G1_Tavoro_Pool {
 public:
  using Config = std::map<std::string, PoolItem, std::less<>>;

  // The values of the fields below, owned by the run (eng::Run): each run starts afresh.
  struct Fields {
    std::map<std::string, std::vector<eng::Ref<eng::Node>>, std::less<>> poolList{};
    bool isInit = false;
    bool isloadFinish = false;
    std::string baseSrc{};
    Config config{};
  };

  static inline std::map<std::string, std::vector<eng::Ref<eng::Node>>, std::less<>>& poolList =
      eng::RunFields<Fields>::get().poolList;
  static inline bool& isInit = eng::RunFields<Fields>::get().isInit;
  static inline bool& isloadFinish = eng::RunFields<Fields>::get().isloadFinish;
  static inline std::string& baseSrc = eng::RunFields<Fields>::get().baseSrc;
  static inline Config& config = eng::RunFields<Fields>::get().config;

  // The nine board pieces: name -> "G1_Tavoro/prefab/item/" + name.
  static Config boardPieces();

  // Loads the templates once, then calls call; later calls only call it (when loaded). A
  // template that does not load is a damaged file: its screen shows and call never runs.
  static void init(Config data, const std::function<void()>& call);
  // A free object of that name, activated; a new one when all are in use. None (logged)
  // before init.
  static eng::Node* getNd(std::string_view name);
  // A new object of that name from its template, activated; none when it cannot be made.
  static eng::Node* getNewNd(std::string_view name);
};
