/*
 * Numbers objects from 1 and clears the cell their Refs share.
 */
#include "engine/core/object.h"

namespace eng {
namespace {
int next_instance_id = 1;
}

Object::Object() : id_(next_instance_id++), alive_(std::make_shared<Object*>(this)) {}

Object::~Object() { *alive_ = nullptr; }

}  // namespace eng
