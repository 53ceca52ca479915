// FrameList: an intrusive doubly linked list of frame listeners; each listener owns its node, so registering,
// removing and walking allocate nothing but that node. A listener destroyed while listed leaves the list.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace bw {

template <class Tag>
class FrameList;
template <class Tag>
class FrameListener;

template <class Tag>
class FrameNode {
 public:
  FrameNode(FrameListener<Tag>* previous, FrameListener<Tag>* next, FrameList<Tag>* list)
      : _previous(previous), _next(next), _list(list) {}
  FrameListener<Tag>* Previous() const { return _previous; }
  FrameListener<Tag>* Next() const { return _next; }

 private:
  friend class FrameList<Tag>;
  friend class FrameListener<Tag>;
  FrameListener<Tag>* _previous;
  FrameListener<Tag>* _next;
  FrameList<Tag>* _list;
};

template <class Tag>
class FrameListener {
 public:
  virtual ~FrameListener() { LeaveList(); }
  // A label for error messages.
  virtual std::string Name() const = 0;
  FrameNode<Tag>* Node() const { return _node.get(); }
  // Leaves the list it is in; nothing when it is in none, also once its manager is gone (which emptied it).
  void LeaveList() {
    if (_node && _node->_list) _node->_list->Remove(this);
  }

 private:
  friend class FrameList<Tag>;
  std::unique_ptr<FrameNode<Tag>> _node;
};

template <class Tag>
class FrameList {
 public:
  using Listener = FrameListener<Tag>;
  explicit FrameList(const char* name) : _name(name) {}
  virtual ~FrameList() {
    while (_firstNode) Remove(_firstNode);
  }

  void Add(Listener* l) {
    if (!Accept(l, true)) return;
    if (_firstNode && _lastNode) {
      Link(l, _lastNode, nullptr);
      _lastNode->_node->_next = l;
      _lastNode = l;
    } else {
      Link(l, nullptr, nullptr);
      _firstNode = _lastNode = l;
    }
  }
  void AddFirst(Listener* l) {
    if (!Accept(l, false)) return;
    if (_firstNode && _lastNode) {
      Link(l, nullptr, _firstNode);
      _firstNode->_node->_previous = l;
      _firstNode = l;
    } else {
      Link(l, nullptr, nullptr);
      _firstNode = _lastNode = l;
    }
  }
  // The reference listener must be in this list (the caller's contract).
  void AddBefore(Listener* l, Listener* before) {
    if (!Accept(l, false)) return;
    Listener* previous = before->_node->_previous;
    Link(l, previous, before);
    if (before == _firstNode) {
      _firstNode = l;
    } else {
      previous->_node->_next = l;
    }
    before->_node->_previous = l;
  }
  void AddAfter(Listener* l, Listener* after) {
    if (!Accept(l, false)) return;
    Listener* next = after->_node->_next;
    Link(l, after, next);
    if (after == _lastNode) {
      _lastNode = l;
    } else {
      next->_node->_previous = l;
    }
    after->_node->_next = l;
    // Inserted right after the listener being called: it is the next to call.
    if (_walking && _walkNext == next) _walkNext = l;
  }
  void Remove(Listener* l) {
    if (!l || !l->_node || l->_node->_list != this) return;
    Listener* previous = l->_node->_previous;
    Listener* next = l->_node->_next;
    if (l == _firstNode) {
      _firstNode = next;
    } else if (previous) {
      previous->_node->_next = next;
    }
    if (l == _lastNode) {
      _lastNode = previous;
    } else if (next) {
      next->_node->_previous = previous;
    }
    // The walk never calls a listener after its removal.
    if (_walking && _walkNext == l) _walkNext = next;
    l->_node.reset();
  }
  Listener* First() const { return _firstNode; }
  Listener* Last() const { return _lastNode; }

 protected:
  template <class F>
  void Walk(F&& call) {
    _walking = true;
    for (Listener* l = _firstNode; l;) {
      _walkNext = l->_node ? l->_node->_next : nullptr;
      call(*l);
      l = _walkNext;
    }
    _walking = false;
    _walkNext = nullptr;
  }

 private:
  bool Accept(Listener* l, bool named) {
    if (!l) {
      Log::Error(_name, std::string("[") + _name + " : Add] Component cannot be null");
      return false;
    }
    if (l->_node) {
      std::string message = std::string("[") + _name + " : Add] Duplicate component";
      // The update list names the listener only from Add; the others always do.
      if (named || std::string_view(_name) != "UpdateManager") message += ": " + l->Name();
      Log::Error(_name, message);
      return false;
    }
    return true;
  }
  void Link(Listener* l, Listener* previous, Listener* next) {
    l->_node = std::make_unique<FrameNode<Tag>>(previous, next, this);
  }

  const char* _name;
  Listener* _firstNode = nullptr;
  Listener* _lastNode = nullptr;
  Listener* _walkNext = nullptr;
  bool _walking = false;
};

}  // namespace bw
