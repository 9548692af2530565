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
#include "src/sdk/prefab.h"

// One pooled template.
struct PoolItem {
  Prefab nd;         // the loaded template; none until loaded
  std::string path;  // its resource path
};

class G1_Tavoro_Pool {
 public:
  using Config = std::map<std::string, PoolItem, std::less<>>;

  static inline std::map<std::string, std::vector<eng::Ref<eng::Node>>, std::less<>> poolList;
  static inline bool isInit = false;
  static inline bool isloadFinish = false;
  static inline std::string baseSrc;
  static inline Config config;

  // The nine board pieces: name -> "G1_Tavoro/prefab/item/" + name.
  static Config boardPieces();

  // Loads the templates once, then calls call; later calls only call it (when loaded).
  static void init(Config data, const std::function<void()>& call);
  // A free object of that name, activated; a new one when all are in use. None (logged)
  // before init.
  static eng::Node* getNd(std::string_view name);
  // A new object of that name from its template, activated; none when it cannot be made.
  static eng::Node* getNewNd(std::string_view name);

  // Forgets the lists and the templates (tests).
  static void reset_statics();
};
