#pragma once

// Destroying objects at run time.

class Object;

// Destroys the object now. A game object goes with its whole hierarchy:
// every game object of it is marked as being destroyed, deactivated (mode 3)
// and then destroyed children first, each component after WillDestroy. A
// component is removed after the requirement check (skipped when forced);
// on an active game object it is deactivated first. Other objects are simply
// destroyed. Null does nothing. Refused with an error while immediate
// destruction is disabled (physics callbacks) and for an object that is
// already being destroyed (a second destroy from OnDisable or OnDestroy).
void DestroyObjectHighLevel(Object* object, bool forceDestroy = false);

// Destroys the object after the delay through the delayed-call manager
// (mode 3: in the first fixed step or frame update after the delay).
void DestroyObjectDelayed(Object* object, float delay = 0.0f);

// Whether a destroy of the object is waiting for its delay.
bool IsObjectDestroyPending(int instanceID);

// Whether the object is in the middle of DestroyObjectHighLevel.
bool IsObjectBeingDestroyed(int instanceID);
