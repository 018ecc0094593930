// Placeholder until the price list lands: the default list, bought by the layout.
export function createPricesSection(container, { engine, onChange }) {
  void container; void engine; void onChange;
  return { current: () => null, buyFrom: () => 'layout' };
}
