// The look of one building in one restaurant: every term and address of it follows from its view key.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Fields.h"
#include "framework/assets/AssetsHelper.h"

namespace bw {

class Engine;
class Image;
class Object;
class Owner;
class Sprite;

class BuildingStyle : public Describable {
 public:
  void Describe(Fields& f) override { f("_viewKey", _viewKey); }
  const std::string& ViewKey() const { return _viewKey; }

  std::string NameKey() const { return "Building_" + _viewKey + "_Name"; }
  std::string NameLevelKey() const { return "Building_" + _viewKey + "_NameLevel"; }
  std::string InfoKey() const { return "Building_" + _viewKey + "_Info"; }
  std::string IconKey() const { return "Building_" + _viewKey + "_Icon"; }
  // The address of the built building's look.
  std::string PanelKey() const { return _viewKey + "_BuildingPanel"; }

  std::string GetName(Engine& engine) const;
  std::string GetName(Engine& engine, int level) const;
  OperationPtr InstantiateBuilding(const Owner& requester, Engine& engine, Object& parent,
                                   std::function<void(Object*)> callback) const;
  OperationPtr GetIcon(const Owner& requester, Engine& engine, std::function<void(Sprite*)> callback) const;
  // Hides the image's object while the sprite loads.
  OperationPtr SetIcon(const Owner& requester, Engine& engine, Image& image) const;

  std::string _viewKey;
};

}  // namespace bw
